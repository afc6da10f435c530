// What the message loop takes from the window or the page: quitting, keys
// as Windows virtual-key codes, and the screenshot command.
#pragma once

#include <cstdint>

struct WindowEvent {
    enum class Kind { Quit, KeyDown, KeyUp, Screenshot };
    Kind kind;
    // Windows virtual-key code for KeyDown and KeyUp.
    std::uint16_t key = 0;
};
