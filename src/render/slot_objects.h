// The slot loop: stone, wall and enemy of each level slot, interleaved by
// slot; and which picture each of them draws.
#pragma once

#include "base/pixel_buffer.h"
#include "engine/image_list.h"
#include "state/game_state.h"

#include <cstdint>

// The wald item of a stone of type `StoneT`, of a wall whose picture number
// is `WallG`, and the Enemy item of an enemy of type `EnemyT` at animation
// frame `EnemyFrame`. Any of them may lie outside its list.
std::int32_t stone_item(std::int32_t StoneT);
std::int32_t wall_item(std::int32_t WallG);
std::int32_t enemy_item(std::int32_t EnemyT, std::int32_t EnemyFrame);
// EnemyFrame is 0 before the first tick, then 1 to this.
inline constexpr std::int32_t EnemyLastFrame = 5;
// The enemy type one of whose frames is Enemy item `item` (1 and up).
std::int32_t enemy_type_of_item(std::int32_t item);

// One object of slot `n`, when the slot holds it (a stone of nonzero type,
// a wall of nonzero side code, an enemy with hit points). Each raises the
// list's index error for a picture number outside its list.
void draw_stone(const GameState& s, int n, const TDXImageList& wald, PixelBuffer& surface);
void draw_wall(const GameState& s, int n, const TDXImageList& wald, PixelBuffer& surface);
void draw_enemy(const GameState& s, int n, const TDXImageList& Enemy, PixelBuffer& surface);

// Raises the list's index error for a picture number outside its list; what
// was drawn before stays drawn.
void draw_slot_objects(const GameState& s, const TDXImageList& wald, const TDXImageList& Enemy,
                       PixelBuffer& surface);
