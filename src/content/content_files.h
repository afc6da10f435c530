// The level and dialogue files start-up reads: the game's own, unless the
// command line names others.
#pragma once

#include "platform/file_lookup.h"

// The game's own names for them.
inline constexpr const char* LevelGamePath = "data\\test.ini";
inline constexpr const char* DialogueGamePath = "data\\npc.txt";

struct ContentFiles {
    GameFile level = LevelGamePath;
    GameFile dialogue = DialogueGamePath;
};
