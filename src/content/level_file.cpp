// The level file: the player's start, then for slots 1 to 60 the stone,
// wall and enemy values, read one by one in a fixed order.
#include "content/level_file.h"

#include "platform/cp1252.h"
#include "platform/ini_file.h"

#include <iostream>

namespace {

constexpr int LevelSlots = 60;

} // namespace

void load_level_file(const std::string& path, GameState& s) {
    const TIniFile ini(path, {"Allg", "Stone", "Wall", "enemy"});
    if (!ini.refusal().empty()) {
        // Not an error of the game's: the level reads as empty, as an
        // unreadable one does, and the player is told why.
        std::cerr << "towngame: the level file " << cp1252_to_utf8(path)
                  << " is read as empty: " << ini.refusal() << '\n';
    }
    s.PlayerX = ini.ReadInteger("Allg", "pos_x", 0);
    s.PlayerY = ini.ReadInteger("Allg", "pos_y", 0);
    for (int n = 1; n <= LevelSlots; ++n) {
        const std::string number = std::to_string(n);
        s.StoneX[n] = ini.ReadInteger("Stone", "X" + number, 0);
        s.StoneY[n] = ini.ReadInteger("Stone", "Y" + number, 0);
        s.StoneT[n] = ini.ReadInteger("Stone", "T" + number, 0);
        s.WallX[n] = ini.ReadInteger("Wall", "X" + number, 0);
        s.WallY[n] = ini.ReadInteger("Wall", "Y" + number, 0);
        s.WallT[n] = ini.ReadInteger("Wall", "T" + number, 0);
        s.WallG[n] = ini.ReadInteger("Wall", "G" + number, 0);
        s.EnemyX[n] = ini.ReadInteger("enemy", "X" + number, 0);
        s.EnemyY[n] = ini.ReadInteger("enemy", "Y" + number, 0);
        s.EnemyT[n] = ini.ReadInteger("enemy", "T" + number, 0);
        s.EnemyE[n] = ini.ReadInteger("enemy", "E" + number, 0);
        s.EnemyS[n] = ini.ReadInteger("enemy", "S" + number, 0);
    }
}
