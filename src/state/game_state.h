// GameState: the one record of every variable the game's handlers share.
// Default construction gives the state before the form exists: every field
// 0, false or empty; the creation handler sets the start values. The codes
// some fields hold are named in state/game_codes.h.
#pragma once

#include "state/slot_table.h"

#include <cstdint>
#include <string>

struct GameState {
    // The player's hit points; no bound either way.
    std::int32_t Health = 0;
    // Full scale of the first HUD bar (the hit points).
    std::int32_t HealthMax = 0;
    // Value of the second HUD bar.
    std::int32_t SecondBar = 0;
    // Full scale of the second HUD bar.
    std::int32_t SecondBarMax = 0;
    // Running x advance while the dialogue line is drawn.
    std::int32_t TextPenX = 0;
    // gfx slot of the glyph being drawn; kept from one character and frame to the next.
    std::int32_t GlyphIndex = 0;
    // Horizontal reach of the punch: -40 facing left, 40 facing right, else 0.
    std::int32_t PunchDX = 0;
    // Vertical reach of the punch: -40 facing up, 40 facing down, else 0.
    std::int32_t PunchDY = 0;
    // Camera offset added to world x when drawing.
    std::int32_t ScrollX = 0;
    // Camera offset added to world y when drawing.
    std::int32_t ScrollY = 0;
    // The player's world x in pixels: the sprite's left edge.
    std::int32_t PlayerX = 0;
    // The player's world y in pixels: the standing sprite's top edge.
    std::int32_t PlayerY = 0;
    // 1 while the last tick found the player on a stone, else 0; lets low stones be crossed.
    std::int32_t OnStone = 0;
    // The player's step as a keypad digit (MoveUp...); MoveNone: none to take back.
    std::int32_t MoveDir = 0;
    // Direction the player faces (FacingUp, FacingRight, FacingDown, FacingLeft).
    std::int32_t Facing = 0;
    // Stone slot the player was last found on; 0 until the first.
    std::int32_t OnStoneIndex = 0;
    // Enemy animation counter, 1 to 5 in a cycle, one step per tick.
    std::int32_t EnemyFrame = 0;
    // The player's walk animation counter, 1 to 7 while walking.
    std::int32_t WalkFrame = 0;
    // Frame counter of the running jump or punch; 0 when neither runs.
    std::int32_t ActionFrame = 0;
    // The player's step in pixels per tick: 5, or 10 after a run of more than ten ticks.
    std::int32_t Speed = 0;
    // Ticks counted by the speed ramp.
    std::int32_t RunTicks = 0;
    // The player's sprite family (AnimWalk...); 0 before the first tick: no sprite.
    std::int32_t AnimMode = 0;
    // The punch key (S) is held; set only while no jump or punch runs.
    bool HeldPunch = false;
    // The jump key (A) is held; set only while no jump or punch runs.
    bool HeldJump = false;
    // A jump is in progress.
    bool Jumping = false;
    // A punch is in progress.
    bool Punching = false;
    // The up arrow is held.
    bool HeldUp = false;
    // The down arrow is held.
    bool HeldDown = false;
    // The left arrow is held.
    bool HeldLeft = false;
    // The right arrow is held.
    bool HeldRight = false;
    // No arrow key is held in this tick.
    bool Idle = false;
    // The dialogue line, Windows-1252 bytes exactly as read; empty: no dialogue box.
    std::string DialogText;

    // Stone's tile column (39-pixel grid).
    IntTable StoneX;
    // Stone's tile row.
    IntTable StoneY;
    // Stone type (StoneHigh...): its picture and how it blocks; NoStone: none here.
    IntTable StoneT;
    // Wall's tile column (39-pixel grid).
    IntTable WallX;
    // Wall's tile row.
    IntTable WallY;
    // Wall side code: the blocking sides as a keypad digit (WallTop...); NoWall: none here.
    IntTable WallT;
    // Wall picture number, 1 to 9; plays no part in blocking.
    IntTable WallG;
    // Enemy's world x in pixels.
    IntTable EnemyX;
    // Enemy's world y in pixels.
    IntTable EnemyY;
    // Enemy type: its sprite set and the Enemy slot that gives its size.
    IntTable EnemyT;
    // Enemy hit points; the enemy is there while they are above 0.
    IntTable EnemyE;
    // Enemy chase step in pixels per tick; only enemy 1 chases.
    IntTable EnemyS;

    // Enemy 1's last chase step went up (slot 1 only); taken back with it.
    FlagTable EnemyWentUp;
    // Enemy 1's last chase step went left (slot 1 only).
    FlagTable EnemyWentLeft;
    // Enemy 1's last chase step went right (slot 1 only).
    FlagTable EnemyWentRight;
    // Enemy 1's last chase step went down (slot 1 only).
    FlagTable EnemyWentDown;

    bool operator==(const GameState&) const = default;
};
