// The one routing of keys and controllers.
#include "backend/common/input_router.h"

#include "backend/common/menu_page.h"

// Sorts key presses and controller output into one queue of events, which the loop drains through
// next(). A key's press decides whether the game, a window command or the menu gets it.
// command_keys_ and menu_keys_ remember the presses of the last two by key code, so that their
// repeats and key-ups stay away from the game. held_ remembers the virtual keys the keyboard holds
// down in the game, so that focus_lost can let them go.
InputRouter::InputRouter(const Bindings& bindings, RouterPolicy policy)
    : bindings_(bindings), policy_(policy) {}

bool InputRouter::set_bindings(const Bindings& b) {
    // On false, NativeWindow::set_bindings leaves the controllers as they are, and the keys held
    // on them stay down.
    if (b == bindings_) {
        return false;
    }
    bindings_ = b;
    return true;
}

void InputRouter::game_key(bool down, VirtualKey vk) {
    if (down) {
        // A set, so a repeating key counts once and focus_lost sends one key-up for it, though
        // every repeat still pushes its own KeyDown.
        held_.insert(vk);
    } else {
        held_.erase(vk);
    }
    push(WindowEvent{down ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp, vk});
}

void InputRouter::command(PadCommand c) {
    if (c == PadCommand::Fullscreen) {
        // The empty entry keeps the command's place in the queue: next() toggles full screen on
        // reaching it, after the events queued earlier have gone out.
        pending_.emplace_back(std::nullopt);
    } else {
        push(WindowEvent{c == PadCommand::Quit ? WindowEvent::Kind::Quit
                                               : WindowEvent::Kind::Screenshot});
    }
}

void InputRouter::key(const KeyPress& k) {
    if (k.code == 0) {
        if (policy_.unnamed_keys_reach_game && k.own != 0) {
            game_key(k.down, k.own);
        }
        return;
    }
    if (!k.down) {
        // A code is in at most one of the two sets, since key() tests each before inserting into
        // the other, so the short circuit leaves no entry behind. Once erased, the key's next
        // press is judged afresh.
        if (command_keys_.erase(k.code) > 0 || menu_keys_.erase(k.code) > 0) {
            return;
        }
        if (const VirtualKey vk = key_up_virtual_key(bindings_, k.code); vk != 0) {
            game_key(false, vk);
        }
        return;
    }
    if (command_keys_.count(k.code) > 0) {
        return;
    }
    KeyTarget t = key_down_target(bindings_, k.code, k.mods);
    // Settled before the menu is tested, so that a chord which cannot quit comes to an open menu
    // as an ordinary MenuKey. A key without a virtual key of its own becomes None.
    if (t.kind == KeyTarget::Kind::Quit && !policy_.quits) {
        const VirtualKey own = key_up_virtual_key(bindings_, k.code);
        t = own == 0 ? KeyTarget{} : KeyTarget{KeyTarget::Kind::Game, own};
    }
    // In the menu, quitting and screenshots keep their keys, but while it
    // waits for a key to bind.
    if (menu_open_ && (menu_waits_for_key_ || (t.kind != KeyTarget::Kind::Quit &&
                                               t.kind != KeyTarget::Kind::Screenshot))) {
        menu_keys_.insert(k.code);
        if (!k.repeat) {
            push(WindowEvent{WindowEvent::Kind::MenuKey, 0, k.code, k.mods});
        }
        return;
    }
    // The key went down for the menu, which has closed since; without this, its repeats would
    // start a game key or a command.
    if (menu_keys_.count(k.code) > 0) {
        return;
    }
    // Comes before the switch, so opening the menu wins over whatever Escape is bound to.
    if (menu_allowed_ && k.code == KeyEscape && !k.repeat) {
        menu_keys_.insert(k.code);
        push(WindowEvent{WindowEvent::Kind::OpenMenu});
        return;
    }
    switch (t.kind) {
    case KeyTarget::Kind::None:
        return;
    case KeyTarget::Kind::Game:
        game_key(true, t.vk);
        return;
    case KeyTarget::Kind::Screenshot:
    case KeyTarget::Kind::Fullscreen:
    case KeyTarget::Kind::Quit:
        // A repeat of a key first pressed without the chord's modifiers
        // stays that key.
        if (k.repeat) {
            if (const VirtualKey vk = key_up_virtual_key(bindings_, k.code); vk != 0) {
                game_key(true, vk);
            }
            return;
        }
        command_keys_.insert(k.code);
        command(t.kind == KeyTarget::Kind::Screenshot ? PadCommand::Screenshot
                : t.kind == KeyTarget::Kind::Quit     ? PadCommand::Quit
                                                      : PadCommand::Fullscreen);
        return;
    }
}

void InputRouter::pad_keys(const std::vector<KeyChange>& keys) {
    // These changes bypass held_, so focus_lost sends no key-ups for keys held on a controller.
    for (const KeyChange& k : keys) {
        push(WindowEvent{k.down ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp, k.key});
    }
}

void InputRouter::pads(const PadOutput& out) {
    pad_keys(out.keys);
    for (PadButton b : out.pressed) {
        if (menu_open_) {
            push(WindowEvent{WindowEvent::Kind::MenuButton, 0, static_cast<std::int32_t>(b)});
        } else if (menu_allowed_ && b == PadButton::Start && out.keys.empty() &&
                   out.commands.empty()) {
            push(WindowEvent{WindowEvent::Kind::OpenMenu});
        }
    }
    for (PadCommand c : out.commands) {
        command(c);
    }
}

void InputRouter::menu_button() {
    if (menu_open_) {
        // Takes the form of a click off the panel; menu_open_ itself changes only through
        // set_menu_open.
        push(WindowEvent{WindowEvent::Kind::MenuLine, 0, MenuOutside});
    } else if (menu_allowed_) {
        push(WindowEvent{WindowEvent::Kind::OpenMenu});
    }
}

void InputRouter::focus_lost() {
    // Their key-ups go to the window that has the keyboard now.
    for (const VirtualKey vk : held_) {
        push(WindowEvent{WindowEvent::Kind::KeyUp, vk});
    }
    held_.clear();
    // A key released in another window would otherwise have its next press here swallowed as a
    // repeat.
    command_keys_.clear();
    menu_keys_.clear();
}
