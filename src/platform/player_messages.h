// Where the game's own messages (what it writes to std::cerr) reach the
// person playing. They go to standard error as ever, and to a Windows
// console as UTF-16, so that every code page shows them. The native game
// and the Windows window program (towngame.exe) keep each line as well,
// for the window's overlay while it is open: started from a desktop or
// Explorer, nobody reads standard error. With no console at all,
// towngame.exe shows the kept lines in a message box when no window is.
#pragma once

#include <string>
#include <vector>

// Sets up std::cout and std::cerr as above; first thing in main.
void route_player_messages();

// The lines written to std::cerr since the last call, taken; none in the
// Windows console program.
std::vector<std::string> take_player_messages();

// Whether nothing reads standard error, so that only a box shows a kept
// line to the player (the window program started from Explorer).
bool player_messages_unread();
