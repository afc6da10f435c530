// The game's messages on standard error as ever, each line kept as well for
// the window's overlay: a game started from a desktop entry or a file
// manager has no terminal, and its standard error goes to a log the player
// does not read.
#include "platform/player_messages.h"

#include "base/line_keeper.h"

#include <iostream>

namespace {

// Standard error with the keeper in its place, for the whole run from the
// first call on. It gets its own buffer back, written out, before the
// keeper goes: the C++ library flushes the streams once more after every
// static.
struct KeptError {
    KeptError() { std::cerr.rdbuf(&keeper); }
    KeptError(const KeptError&) = delete;
    KeptError& operator=(const KeptError&) = delete;
    ~KeptError() {
        std::cerr.flush();
        std::cerr.rdbuf(onward);
    }

    std::streambuf* onward = std::cerr.rdbuf();
    LineKeeper keeper{onward};
};

KeptError& kept_error() {
    static KeptError k;
    return k;
}

} // namespace

void route_player_messages() {
    kept_error();
}

std::vector<std::string> take_player_messages() {
    return kept_error().keeper.take_lines();
}

bool player_messages_unread() {
    return false;
}
