// The game actions: their order, names and virtual keys.
#include "input/key_actions.h"

#include "state/virtual_keys.h"

#include <array>

namespace {

// Gives each action its place in the order, its virtual key and its texts. The order also settles
// conflicts: code that walks all_actions() and keeps the first match favours the earlier action.
// If ActionCount grew without a new entry here, the gap would silently be filled with Action::Up,
// the zero value.
constexpr std::array<Action, ActionCount> AllActions{
    Action::Up,    Action::Down,  Action::Left,  Action::Right,      Action::Jump,
    Action::Punch, Action::TestX, Action::TestY, Action::Screenshot, Action::Fullscreen};

} // namespace

std::span<const Action> all_actions() {
    return AllActions;
}

VirtualKey action_virtual_key(Action a) {
    switch (a) {
    case Action::Up:
        return VkUp;
    case Action::Down:
        return VkDown;
    case Action::Left:
        return VkLeft;
    case Action::Right:
        return VkRight;
    case Action::Jump:
        return VkA;
    case Action::Punch:
        return VkS;
    case Action::TestX:
        return VkX;
    case Action::TestY:
        return VkY;
    // Zero marks an action that sends the game no key; callers test for it to keep these two out
    // of key events.
    case Action::Screenshot:
    case Action::Fullscreen:
        return 0;
    }
    // Reached only with a value that is no enumerator. Having no default case lets a compiler warn
    // about an action left out above.
    return 0;
}

std::string_view action_name(Action a) {
    switch (a) {
    case Action::Up:
        return "up";
    case Action::Down:
        return "down";
    case Action::Left:
        return "left";
    case Action::Right:
        return "right";
    case Action::Jump:
        return "jump";
    case Action::Punch:
        return "punch";
    case Action::TestX:
        return "test_x";
    case Action::TestY:
        return "test_y";
    case Action::Screenshot:
        return "screenshot";
    case Action::Fullscreen:
        return "fullscreen";
    }
    return "";
}

std::string_view action_label(Action a) {
    switch (a) {
    case Action::TestX:
        return "test: lose 1 hit point";
    case Action::TestY:
        return "test: lose 10 hit points";
    default:
        return action_name(a);
    }
}
