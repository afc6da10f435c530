// Any bytes as the level file: the load never fails, fills only slots 1 to 60
// and reads the player's start exactly as the initialization-file reader
// gives it; sections the level does not read are not kept; the same bytes
// repeated past the size limit read as empty, refused before they are
// parsed; and the level checker's findings each point at a line of the file
// and stay on one line. scripts/fuzz holds the target's memory to the
// pictures' budget plus a margin.
#include "temp_game_folder.h"

#include "content/level_file.h"
#include "content/tiled_level.h"
#include "engine/ini_file.h"
#include "level_tools/level_check.h"

#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_temp_game_folder("towngame-fuzz-level");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Bytes that start as a Tiled map are read as one, which fuzz_tiled
    // covers.
    if (is_tiled_map_text(std::string_view(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    write_input_file("data/test.ini", data, size);
    GameState s;
    load_level_file("data\\test.ini", s);
    const TIniFile ini("data\\test.ini", {"Allg", "Stone"});
    if (s.PlayerX != ini.ReadInteger("Allg", "pos_x", 0) ||
        s.PlayerY != ini.ReadInteger("ALLG", "POS_Y", 0) ||
        s.StoneT[1] != ini.ReadInteger("stone", "t1", 0)) {
        std::abort();
    }
    if (TIniFile("data\\test.ini", {"Wall"}).ReadInteger("Allg", "pos_x", 7) != 7) {
        std::abort();
    }
    const TIniFile level = open_level_file("data\\test.ini");
    const int lines = static_cast<int>(level.lines().size());
    for (const Finding& f : check_level(level)) {
        if (f.line < 0 || f.line > lines || f.message.find('\n') != std::string::npos) {
            std::abort();
        }
    }
    // One input in 64 (chosen by its first byte), to keep the runs quick.
    if (size > 0 && data[0] % 64 == 0) {
        std::string big;
        while (big.size() <= MaxIniFileBytes) {
            big.append(reinterpret_cast<const char*>(data), size);
        }
        write_input_file("data/test.ini", reinterpret_cast<const std::uint8_t*>(big.data()),
                         big.size());
        const TIniFile refused("data\\test.ini", {"Allg"});
        if (refused.refusal() != "larger than 1 MiB" ||
            refused.ReadInteger("Allg", "pos_x", 7) != 7) {
            std::abort();
        }
    }
    for (int n = 61; n <= 100; ++n) {
        if (s.StoneT[n] != 0 || s.WallT[n] != 0 || s.EnemyE[n] != 0 || s.EnemyX[n] != 0) {
            std::abort();
        }
    }
    return 0;
}
