// The level and dialogue files start-up reads: the game's own, unless the
// command line names others.
#pragma once

#include "platform/file_lookup.h"

struct ContentFiles {
    GameFile level = "data\\test.ini";
    GameFile dialogue = "data\\npc.txt";
};
