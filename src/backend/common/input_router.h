// Where a window's keys and controllers go, decided once for every backend:
// to the options menu, to the window's own commands (screenshot, full
// screen, quit) or to the game, as the bindings and the menu say. A backend
// translates its device's events into these calls and hands on what comes
// out; the few real differences between backends are the router's policy.
#pragma once

#include "backend/common/window_event.h"
#include "input/key_bindings.h"
#include "input/key_codes.h"
#include "input/pad_commands.h"
#include "state/virtual_keys.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

// A keyboard key going down (or repeating) or up.
struct KeyPress {
    // The bindings' code of the key; 0 for a key they cannot name.
    KeyCode code = 0;
    // The modifiers held (input/key_bindings.h).
    std::uint16_t mods = 0;
    bool repeat = false;
    bool down = true;
    // The device's own virtual key of a key the bindings cannot name.
    VirtualKey own = 0;
};

// What sets one backend's routing apart.
struct RouterPolicy {
    // The quit chord (Ctrl+Q) closes the window; where it does not (a page
    // is closed by the browser), the chord is its plain key.
    bool quits = true;
    // A key the bindings cannot name reaches the game as its own virtual
    // key; else it reaches nothing. The page's script hands on only the
    // keys of the SDL build's key map, so theirs are the keys that build
    // gives; a Win32 window hears every key of the keyboard.
    bool unnamed_keys_reach_game = false;
};

class InputRouter {
  public:
    explicit InputRouter(const Bindings& bindings, RouterPolicy policy = {});

    const Bindings& bindings() const { return bindings_; }
    // The options menu's bindings; false when they are those there were.
    bool set_bindings(const Bindings& b);
    // Escape and a controller's Start (bound to nothing) open the options
    // menu (as OpenMenu) once this allows it; else they are keys as any
    // other.
    void allow_menu(bool allowed) { menu_allowed_ = allowed; }
    // While the options menu is shown, every key pressed comes as MenuKey
    // and reaches no game, but those of quitting and of the screenshot; a
    // controller's buttons come as MenuButton as well as what they do.
    void set_menu_open(bool open) { menu_open_ = open; }
    // While the menu waits for a key to bind, those of quitting and of the
    // screenshot come as MenuKey too, so that no key typed then closes the
    // game.
    void set_menu_waits_for_key(bool waits) { menu_waits_for_key_ = waits; }

    // A key of the keyboard. The game's keys come as KeyDown and KeyUp of
    // their virtual keys (input/key_bindings.h says which), the screenshot
    // binding as Screenshot, the quit chord as Quit, and the full-screen
    // binding as the window's own command. A command key's repeats and
    // key-up come as nothing, and so do those of a key pressed for the menu,
    // even once it has closed; but a command's repeat of a key first
    // pressed without the chord's modifiers is that key.
    void key(const KeyPress& k);
    // What the controllers made of one event or read: their key changes,
    // the buttons pressed (for the menu; Start by itself opens it when it
    // made no key and no command) and their commands.
    void pads(const PadOutput& out);
    // The controllers' key changes alone: a stick moved, a controller gone,
    // buttons bound anew.
    void pad_keys(const std::vector<KeyChange>& keys);
    // A button that opens the menu and, while it is open, closes it (the
    // page's Options button).
    void menu_button();
    // The window lost the keyboard: the game's keys held on it go up, and
    // no key is a command's or the menu's any more.
    void focus_lost();
    // An event that needs no routing: the window closed, a line of the
    // menu clicked, a touch control's key.
    void push(const WindowEvent& e) { pending_.emplace_back(e); }

    // The next event for the loop, or none; `toggle_fullscreen` is called
    // for each full-screen command on the way to it.
    template <class Toggle> std::optional<WindowEvent> next(Toggle&& toggle_fullscreen) {
        while (!pending_.empty()) {
            const std::optional<WindowEvent> e = pending_.front();
            pending_.erase(pending_.begin());
            if (e) {
                return e;
            }
            toggle_fullscreen();
        }
        return std::nullopt;
    }
    bool empty() const { return pending_.empty(); }

  private:
    void game_key(bool down, VirtualKey vk);
    void command(PadCommand c);

    Bindings bindings_;
    RouterPolicy policy_;
    bool menu_allowed_ = false;
    bool menu_open_ = false;
    bool menu_waits_for_key_ = false;
    // Keys whose key-down started a window command: their repeats and
    // key-up are the window's too.
    std::set<KeyCode> command_keys_;
    // Keys pressed for the menu: their repeats and key-up are the menu's
    // too, even once it has closed.
    std::set<KeyCode> menu_keys_;
    // The game's keys down from the keyboard.
    std::set<VirtualKey> held_;
    // The events in order, and none where the full-screen command comes:
    // a few at a time.
    std::vector<std::optional<WindowEvent>> pending_;
};
