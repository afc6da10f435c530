// The dialogue box: two frame pieces and the dialogue line in the bitmap font.
#pragma once

#include "base/pixel_buffer.h"
#include "engine/image_list.h"
#include "state/game_state.h"

// Draws nothing for an empty DialogText; otherwise the frame pieces and every
// character's glyph, updating TextPenX and GlyphIndex as it goes.
void draw_dialogue_box(GameState& s, const TDXImageList& gfx, PixelBuffer& surface);
