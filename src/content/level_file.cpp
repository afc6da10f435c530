// The level file: the player's start, then for slots 1 to 60 the stone,
// wall and enemy values, read one by one in a fixed order.
#include "content/level_file.h"

#include "base/message_text.h"
#include "content/tiled_level.h"

#include <iostream>
#include <string>

TIniFile open_level_file(const GameFile& file) {
    return TIniFile(file, {"Allg", "Stone", "Wall", "enemy"});
}

void load_level_file(const GameFile& file, GameState& s) {
    // A Tiled map named on the command line is read as a map; one that
    // cannot be read is an empty level, as a refused level file is.
    if (const std::optional<std::filesystem::path> found = file.find();
        found && is_tiled_map_file(*found)) {
        TiledLevel level;
        try {
            level = read_tiled_level_file(*found);
        } catch (const TiledMapError& e) {
            std::cerr << "towngame: the level is read as empty: " << e.what() << '\n';
        }
        load_level(level, s);
        return;
    }
    const TIniFile ini = open_level_file(file);
    if (!ini.refusal().empty()) {
        // Not an error of the game's: the level reads as empty, as an
        // unreadable one does, and the player is told why.
        std::cerr << "towngame: the level file " << path_for_message(file.name())
                  << " is read as empty: " << ini.refusal() << '\n';
    }
    load_level(ini, s);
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
