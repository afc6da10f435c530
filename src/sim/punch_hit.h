// The punch's strike: on the tick its ActionFrame is 3, the punch reaches
// 40 pixels ahead, cracks stones and pushes and hurts enemies in slots 1 to 10.
#pragma once

#include "engine/image_list.h"
#include "state/game_state.h"

// Enemy sizes come from `Enemy`; a bad enemy type raises ListIndexError with
// the earlier slots' writes kept.
void punch_hit(GameState& s, const TDXImageList& Enemy);
