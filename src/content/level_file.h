// The level file: player start and the level tables, read at start-up; and
// the list of every key it reads, for the level checker and the format page.
#pragma once

#include "engine/ini_file.h"
#include "platform/file_lookup.h"
#include "state/game_state.h"

#include <array>
#include <cstdint>

// Per-slot keys are read for slots 1 to LevelSlots.
inline constexpr int LevelSlots = 60;

// A key of section "Allg", read once.
struct LevelStartKey {
    const char* section;
    const char* key;
    std::int32_t GameState::*field;
};

// A per-slot key: `letter` followed by the slot number in decimal.
struct LevelSlotKey {
    const char* section;
    char letter;
    IntTable GameState::*table;
};

inline constexpr std::array<LevelStartKey, 2> LevelStartKeys{{
    {"Allg", "pos_x", &GameState::PlayerX},
    {"Allg", "pos_y", &GameState::PlayerY},
}};

// In the order the load reads them for each slot.
inline constexpr std::array<LevelSlotKey, 12> LevelSlotKeys{{
    {"Stone", 'X', &GameState::StoneX},
    {"Stone", 'Y', &GameState::StoneY},
    {"Stone", 'T', &GameState::StoneT},
    {"Wall", 'X', &GameState::WallX},
    {"Wall", 'Y', &GameState::WallY},
    {"Wall", 'T', &GameState::WallT},
    {"Wall", 'G', &GameState::WallG},
    {"enemy", 'X', &GameState::EnemyX},
    {"enemy", 'Y', &GameState::EnemyY},
    {"enemy", 'T', &GameState::EnemyT},
    {"enemy", 'E', &GameState::EnemyE},
    {"enemy", 'S', &GameState::EnemyS},
}};

// `file` read as the level file: a game path as the game writes it
// (backslashes, Windows-1252), or a file the user gave; only the four
// sections the load reads are kept.
TIniFile open_level_file(const GameFile& file);

// Reads `file` into `s`; a file refused for its size or kind is said so on
// standard error and reads as empty.
void load_level_file(const GameFile& file, GameState& s);
// The same load from a file already read.
void load_level(const TIniFile& ini, GameState& s);
