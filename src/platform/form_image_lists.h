// The main form's four image lists, passed together to the loaders and the
// frame that address pictures by list and slot.
#pragma once

#include "platform/image_list.h"

struct FormImageLists {
    // The player: the front view, then walk, jump, stand and punch frames.
    TDXImageList& player1;
    // The town: shadow, ground tile, stones and walls.
    TDXImageList& wald;
    // HUD digits and frame, dialogue box pieces and the bitmap font's glyphs.
    TDXImageList& gfx;
    // Enemy sprites, addressed by enemy type and animation frame.
    TDXImageList& Enemy;
};
