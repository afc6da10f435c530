// Player-stone and player-wall blocking, and the standing-on-stone test.
#include "sim/player_collision.h"

#include "sim/obstacles.h"
#include "sim/player_motion.h"
#include "state/game_codes.h"

void player_stone_blocking(GameState& s) {
    for (int i = IntTable::First; i <= IntTable::Last; ++i) {
        if (stone_type_blocks(s.StoneT[i], s) && touches_stone(s, i, s.PlayerX, s.PlayerY)) {
            RevertPlayerStep(s);
        }
    }
}

void player_wall_blocking(GameState& s, std::string& Caption) {
    for (int i = IntTable::First; i <= IntTable::Last; ++i) {
        if (s.WallT[i] == NoWall || !touches_wall(s, i, s.PlayerX, s.PlayerY)) {
            continue;
        }
        if (side_code_blocks(s.WallT[i], wall_corner(s, i), s.PlayerX, s.PlayerY)) {
            RevertPlayerStep(s);
        }
        // The title shows the side code of every touched wall, blocking or not.
        Caption = std::to_string(s.WallT[i]);
    }
}

void standing_on_stone_detection(GameState& s) {
    for (int i = IntTable::First; i <= IntTable::Last; ++i) {
        if (s.StoneT[i] != NoStone && touches_stone(s, i, s.PlayerX, s.PlayerY)) {
            s.OnStone = 1;
            s.OnStoneIndex = i;
        }
    }
    // The last stone found is tested once more, whatever its type. Before the
    // player has ever touched a stone there is no such slot and so no stone.
    const bool has_slot = s.OnStoneIndex >= IntTable::First && s.OnStoneIndex <= IntTable::Last;
    if (!has_slot || !touches_stone(s, s.OnStoneIndex, s.PlayerX, s.PlayerY)) {
        s.OnStone = 0;
    }
}
