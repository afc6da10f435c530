// Where the game's own messages (what it writes to std::cerr) reach the
// person playing. A console program writes them to standard error as ever,
// and to a Windows console as UTF-16, so that every code page shows them.
// The Windows window program (towngame.exe) has no console: it keeps each
// line as well, for the window's overlay while it is open and a message
// box when none is.
#pragma once

#include <string>
#include <vector>

// Sets up std::cout and std::cerr as above; first thing in main.
void route_player_messages();

// The lines written to std::cerr since the last call, taken; none in a
// console program.
std::vector<std::string> take_player_messages();

// Whether nothing reads standard error, so that only a box shows a kept
// line to the player (the window program started from Explorer).
bool player_messages_unread();
