// How a native window opens and shows the picture. The defaults are the
// form's own: 337,121 on the first monitor, windowed, fit when resized or
// maximised.
#pragma once

#include "backend/common/picture_placement.h"
#include "input/key_bindings.h"

struct WindowOpening {
    static constexpr int Left = 337;
    static constexpr int Top = 121;

    ScaleMode scale = ScaleMode::Fit;
    // The whole number of ScaleMode::Fixed; the window's client area is
    // that many times the picture.
    int scale_factor = 1;
    bool fullscreen = false;
    // Opened maximised (the remembered state of the window).
    bool maximised = false;
    // Centred on the monitor, or at x, y from its top-left corner.
    bool centered = false;
    int x = Left;
    int y = Top;
    // The monitor's number in the system's order; one that is not there is
    // the first.
    int display = 0;
    Bindings bindings = Bindings::defaults();
};
