// GameState: the one record of every variable the game's handlers share.
// Default construction gives the state before the form exists: every field
// 0, false or empty; the creation handler sets the start values.
#pragma once

#include "state/slot_table.h"

#include <cstdint>
#include <string>

struct GameState {
    std::int32_t Health = 0;
    std::int32_t HealthMax = 0;
    std::int32_t SecondBar = 0;
    std::int32_t SecondBarMax = 0;
    std::int32_t TextPenX = 0;
    std::int32_t GlyphIndex = 0;
    std::int32_t PunchDX = 0;
    std::int32_t PunchDY = 0;
    std::int32_t ScrollX = 0;
    std::int32_t ScrollY = 0;
    std::int32_t PlayerX = 0;
    std::int32_t PlayerY = 0;
    std::int32_t OnStone = 0;
    std::int32_t MoveDir = 0;
    std::int32_t Facing = 0;
    std::int32_t OnStoneIndex = 0;
    std::int32_t EnemyFrame = 0;
    std::int32_t WalkFrame = 0;
    std::int32_t ActionFrame = 0;
    std::int32_t Speed = 0;
    std::int32_t RunTicks = 0;
    std::int32_t AnimMode = 0;
    bool HeldPunch = false;
    bool HeldJump = false;
    bool Jumping = false;
    bool Punching = false;
    bool HeldUp = false;
    bool HeldDown = false;
    bool HeldLeft = false;
    bool HeldRight = false;
    bool Idle = false;
    // Windows-1252 bytes exactly as read from the dialogue line file.
    std::string DialogText;

    IntTable StoneX;
    IntTable StoneY;
    IntTable StoneT;
    IntTable WallX;
    IntTable WallY;
    IntTable WallT;
    IntTable WallG;
    IntTable EnemyX;
    IntTable EnemyY;
    IntTable EnemyT;
    IntTable EnemyE;
    IntTable EnemyS;

    FlagTable EnemyWentUp;
    FlagTable EnemyWentLeft;
    FlagTable EnemyWentRight;
    FlagTable EnemyWentDown;

    bool operator==(const GameState&) const = default;
};
