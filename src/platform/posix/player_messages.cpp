// Messages on standard error alone: every program here has a terminal or a
// log to read them in.
#include "platform/player_messages.h"

void route_player_messages() {}

std::vector<std::string> take_player_messages() {
    return {};
}

bool player_messages_unread() {
    return false;
}
