// Any bytes as a Tiled map: the reader either refuses the map with its
// reason or reads a level whose objects each hold one slot from 1 to 60,
// once per kind, with every finding on one line; the level file the import
// writes from it loads the very same level; and the same bytes named as the
// level file start the same level. scripts/fuzz holds the target's memory to
// the pictures' budget plus a margin.
#include "temp_game_folder.h"

#include "content/level_file.h"
#include "content/tiled_level.h"
#include "level_tools/level_check.h"
#include "level_tools/tiled_import.h"

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool same_level(const GameState& a, const GameState& b) {
    if (a.PlayerX != b.PlayerX || a.PlayerY != b.PlayerY) {
        return false;
    }
    for (int n = 1; n <= LevelSlots; ++n) {
        for (const LevelSlotKey& k : LevelSlotKeys) {
            if ((a.*k.table)[n] != (b.*k.table)[n]) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_temp_game_folder("towngame-fuzz-tiled");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TiledLevel level;
    try {
        level = read_tiled_level(text);
    } catch (const TiledMapError& e) {
        if (std::string_view(e.what()).empty()) {
            std::abort();
        }
        return 0;
    }
    std::array<std::array<bool, LevelSlots + 1>, 3> taken{};
    for (const LevelObject& o : level.objects) {
        if (o.slot < 1 || o.slot > LevelSlots) {
            std::abort();
        }
        bool& slot =
            taken.at(static_cast<std::size_t>(o.kind)).at(static_cast<std::size_t>(o.slot));
        if (slot) {
            std::abort();
        }
        slot = true;
    }
    for (const Finding& f : check_tiled_level(level)) {
        if (f.line != 0 || f.message.find('\n') != std::string::npos) {
            std::abort();
        }
    }
    GameState from_map;
    load_level(level, from_map);
    const std::string imported = level_file_text(level, "fuzz.tmj");
    write_input_file("imported.ini", reinterpret_cast<const std::uint8_t*>(imported.data()),
                     imported.size());
    GameState from_file;
    load_level_file(GameFile::given("imported.ini"), from_file);
    write_input_file("level.tmj", data, size);
    GameState started;
    load_level_file(GameFile::given("level.tmj"), started);
    if (!same_level(from_map, from_file) || !same_level(from_map, started)) {
        std::abort();
    }
    return 0;
}
