// The level file: the player's start, then for slots 1 to 60 the stone,
// wall and enemy values, read one by one in a fixed order.
#include "content/level_file.h"

#include <string>

void load_level_file(const GameFile& file, GameState& s) {
    load_level(TIniFile(file), s);
}

void load_level(const TIniFile& ini, GameState& s) {
    for (const LevelStartKey& k : LevelStartKeys) {
        s.*k.field = ini.ReadInteger(k.section, k.key, 0);
    }
    for (int n = 1; n <= LevelSlots; ++n) {
        const std::string number = std::to_string(n);
        for (const LevelSlotKey& k : LevelSlotKeys) {
            (s.*k.table)[n] = ini.ReadInteger(k.section, k.letter + number, 0);
        }
    }
}
