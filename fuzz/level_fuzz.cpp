// Any bytes as the level file: the load never fails, fills only slots 1 to 60
// and reads the player's start exactly as the initialization-file reader
// gives it.
#include "temp_game_folder.h"

#include "content/level_file.h"
#include "platform/ini_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_temp_game_folder("towngame-fuzz-level");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_input_file("data/test.ini", data, size);
    GameState s;
    load_level_file("data\\test.ini", s);
    const TIniFile ini("data\\test.ini", {"Allg", "Stone"});
    if (s.PlayerX != ini.ReadInteger("Allg", "pos_x", 0) ||
        s.PlayerY != ini.ReadInteger("ALLG", "POS_Y", 0) ||
        s.StoneT[1] != ini.ReadInteger("stone", "t1", 0)) {
        std::abort();
    }
    for (int n = 61; n <= 100; ++n) {
        if (s.StoneT[n] != 0 || s.WallT[n] != 0 || s.EnemyE[n] != 0 || s.EnemyX[n] != 0) {
            std::abort();
        }
    }
    return 0;
}
