// A small well-formed level file (CR LF line ends, a blank line between
// sections) and the state it loads.
#pragma once

#include "state/game_state.h"

namespace test_files {

inline const char* const SmallLevel =
    "[Allg]\r\npos_x=300\r\npos_y=200\r\n\r\n"
    "[Stone]\r\nX1=5\r\nY1=4\r\nT1=1\r\nX2=8\r\nY2=4\r\nT2=3\r\n\r\n"
    "[Wall]\r\nX1=10\r\nY1=2\r\nT1=5\r\nG1=1\r\n\r\n"
    "[enemy]\r\nX1=600\r\nY1=300\r\nT1=1\r\nE1=3\r\nS1=2\r\n";

// `s` with the start position and the slots the small level sets.
inline GameState with_small_level(GameState s) {
    s.PlayerX = 300;
    s.PlayerY = 200;
    s.StoneX[1] = 5;
    s.StoneY[1] = 4;
    s.StoneT[1] = 1;
    s.StoneX[2] = 8;
    s.StoneY[2] = 4;
    s.StoneT[2] = 3;
    s.WallX[1] = 10;
    s.WallY[1] = 2;
    s.WallT[1] = 5;
    s.WallG[1] = 1;
    s.EnemyX[1] = 600;
    s.EnemyY[1] = 300;
    s.EnemyT[1] = 1;
    s.EnemyE[1] = 3;
    s.EnemyS[1] = 2;
    return s;
}

} // namespace test_files
