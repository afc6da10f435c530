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
    // When set, a canvas over a picture of the back surface's size: the
    // frame is drawn on it too, without the debug lines, for the window to
    // show instead.
    TDirectDrawSurfaceCanvas* Clean = nullptr;
};

void render_frame(GameState& s, const FrameSources& f);
