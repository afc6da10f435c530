// The slot loop: stone, wall and enemy of each level slot, interleaved by slot.
#pragma once

#include "platform/image_list.h"
#include "platform/pixel_buffer.h"
#include "state/game_state.h"

// Raises the list's index error for a picture number outside its list; what
// was drawn before stays drawn.
void draw_slot_objects(const GameState& s, const TDXImageList& wald, const TDXImageList& Enemy,
                       PixelBuffer& surface);
