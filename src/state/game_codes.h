// The game's numeric codes: the player's sprite family, facing and step
// direction, the stone types and the wall side codes. The fields that hold
// them stay plain 32-bit integers, since a level file or a fuzzer can put
// any value there.
#pragma once

#include <cstdint>

// AnimMode: the player's sprite family; 0 before the first tick (no sprite).
inline constexpr std::int32_t AnimWalk = 1;
inline constexpr std::int32_t AnimJump = 2;
inline constexpr std::int32_t AnimStand = 3;
inline constexpr std::int32_t AnimPunch = 4;

// Facing: the direction the player faces, numbered in the order of the
// player's picture blocks.
inline constexpr std::int32_t FacingUp = 1;
inline constexpr std::int32_t FacingRight = 2;
inline constexpr std::int32_t FacingDown = 3;
inline constexpr std::int32_t FacingLeft = 4;

// MoveDir: the player's step as a digit of the numeric keypad; MoveNone is
// the centre key: no step to take back. 0 until the first step.
inline constexpr std::int32_t MoveDownLeft = 1;
inline constexpr std::int32_t MoveDown = 2;
inline constexpr std::int32_t MoveDownRight = 3;
inline constexpr std::int32_t MoveLeft = 4;
inline constexpr std::int32_t MoveNone = 5;
inline constexpr std::int32_t MoveRight = 6;
inline constexpr std::int32_t MoveUpLeft = 7;
inline constexpr std::int32_t MoveUp = 8;
inline constexpr std::int32_t MoveUpRight = 9;

// StoneT: the stone's type, which picks its picture and how it blocks. Each
// punch moves a breakable stone one type on, from StoneBreakable to
// StoneRubble. Any other nonzero value is a stone that never blocks.
inline constexpr std::int32_t NoStone = 0;
// Always blocks.
inline constexpr std::int32_t StoneHigh = 1;
// Blocks only a player on the ground who is not standing on a stone.
inline constexpr std::int32_t StoneLow = 2;
// Always block: whole and cracked.
inline constexpr std::int32_t StoneBreakable = 3;
inline constexpr std::int32_t StoneCracked = 4;
// Low like StoneLow: a heap of pieces.
inline constexpr std::int32_t StoneHeap = 5;
// Never blocks, yet counts as a stone to stand on.
inline constexpr std::int32_t StoneRubble = 6;

// WallT: the side or sides of the wall's tile that block, laid out like the
// numeric keypad (as MoveDir is); WallWhole blocks on every touch. Any other
// nonzero value is a wall that never blocks but is still touched.
inline constexpr std::int32_t NoWall = 0;
inline constexpr std::int32_t WallBottomLeft = 1;
inline constexpr std::int32_t WallBottom = 2;
inline constexpr std::int32_t WallBottomRight = 3;
inline constexpr std::int32_t WallLeft = 4;
inline constexpr std::int32_t WallWhole = 5;
inline constexpr std::int32_t WallRight = 6;
inline constexpr std::int32_t WallTopLeft = 7;
inline constexpr std::int32_t WallTop = 8;
inline constexpr std::int32_t WallTopRight = 9;
