// DXTimer1Timer's body: one whole frame composed on the back surface and
// flipped.
#pragma once

#include "engine/dxdraw.h"
#include "engine/form_image_lists.h"
#include "state/game_state.h"

#include <cstdint>

struct FrameSources {
    TDXDraw& DXDraw1;
    const FormImageLists& lists;
    // The frame timer's measured frame rate.
    std::int32_t FrameRate;
};

void render_frame(GameState& s, const FrameSources& f);
