// What the message loop takes from the window or the page: quitting, keys
// as Windows virtual-key codes, the screenshot command, the options menu's
// opening, the keys pressed in it and the lines clicked or tapped, and a
// file dropped on the window (its path the window's take_dropped()). Plain
// values only: the page copies events on every key.
#pragma once

#include "state/virtual_keys.h"

#include <cstdint>

struct WindowEvent {
    enum class Kind {
        Quit,
        KeyDown,
        KeyUp,
        Screenshot,
        OpenMenu,
        MenuKey,
        MenuButton,
        MenuLine,
        DropFile
    };
    Kind kind;
    // Windows virtual-key code for KeyDown and KeyUp.
    VirtualKey key = 0;
    // MenuKey: the SDL key code and the modifiers held (input/key_bindings.h);
    // MenuButton: the controller button's number (PadButton); MenuLine: the
    // line of the menu's page clicked, or -1 for a click outside the panel.
    std::int32_t code = 0;
    std::uint16_t mods = 0;
};
