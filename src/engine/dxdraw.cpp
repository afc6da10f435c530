// TDXDraw: back surface set-up, canvas and flip.
#include "engine/dxdraw.h"

#include "engine/canvas_font.h"

// Keeps one back surface that the canvas draws on and flip() shows; until initialize() has run,
// flip() returns without counting or presenting.
TDXDraw::TDXDraw() : surface_(SurfaceWidth, SurfaceHeight, clBlack) {
    start_canvas_font_lookup();
}

void TDXDraw::initialize() {
    surface_ = PixelBuffer(SurfaceWidth, SurfaceHeight, clBlack);
    // Builds the lists bound so far; a later bind() does not build its list.
    for (TDXImageList* list : bound_) {
        list->initialize();
    }
    initialized_ = true;
}

TDirectDrawSurfaceCanvas& TDXDraw::canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<TDirectDrawSurfaceCanvas>(surface_);
    }
    return *canvas_;
}

void TDXDraw::flip() {
    if (!initialized_) {
        return;
    }
    ++flips_;
    if (presenter_) {
        presenter_(surface_);
    }
}
