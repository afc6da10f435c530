// A controller's window commands from its buttons.
#include "input/pad_commands.h"

// Turns controller button changes into window commands. The constructor builds a button table from
// the bindings, and button() looks each press up in it while keeping, per controller, which of
// Back and Start is down. Releases have to be passed in too, and remove() called for a controller
// that leaves, or half of the quit pair stays held.
PadCommands::PadCommands(const Bindings& bindings) {
    for (PadButton b : bindings[Action::Screenshot].buttons) {
        commands_.emplace(b, PadCommand::Screenshot);
    }
    for (PadButton b : bindings[Action::Fullscreen].buttons) {
        // emplace keeps an existing entry, so a button bound to both actions gives Screenshot
        // only.
        commands_.emplace(b, PadCommand::Fullscreen);
    }
}

std::vector<PadCommand> PadCommands::button(std::int32_t pad, PadButton b, bool pressed) {
    std::vector<PadCommand> out;
    if (b == PadButton::Back || b == PadButton::Start) {
        if (pressed) {
            // Recorded before the test, so whichever of the two goes down second completes the
            // pair.
            held_.insert({pad, b});
            if (held_.count({pad, PadButton::Back}) > 0 &&
                held_.count({pad, PadButton::Start}) > 0) {
                out.push_back(PadCommand::Quit);
            }
        } else {
            held_.erase({pad, b});
        }
    }
    const auto c = commands_.find(b);
    if (pressed && c != commands_.end()) {
        out.push_back(c->second);
    }
    return out;
}

void PadCommands::remove(std::int32_t pad) {
    held_.erase({pad, PadButton::Back});
    held_.erase({pad, PadButton::Start});
}
