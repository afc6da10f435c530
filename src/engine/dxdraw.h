// TDXDraw stand-in: the 745 by 574 back surface all frames are drawn on,
// its canvas, and the flip that hands the finished picture to a presenter.
#pragma once

#include "base/pixel_buffer.h"
#include "engine/image_list.h"
#include "engine/surface_canvas.h"

#include <functional>
#include <memory>
#include <vector>

class TDXDraw {
  public:
    static constexpr int SurfaceWidth = 745;
    static constexpr int SurfaceHeight = 574;

    using Presenter = std::function<void(const PixelBuffer&)>;

    TDXDraw();

    // Image lists whose drawable copies are built when this control initializes.
    void bind(TDXImageList& list) { bound_.push_back(&list); }

    // Sets up the back surface (black) and initializes the bound image lists;
    // done at the form's first showing.
    void initialize();
    bool initialized() const { return initialized_; }

    PixelBuffer& surface() { return surface_; }
    const PixelBuffer& surface() const { return surface_; }

    // Made on first use and kept, so its settings live from frame to frame.
    TDirectDrawSurfaceCanvas& canvas();

    // Copies the whole back surface out through the presenter (only when
    // initialized); the back surface keeps its pixels.
    void flip();
    void set_presenter(Presenter p) { presenter_ = std::move(p); }
    long long flip_count() const { return flips_; }

  private:
    PixelBuffer surface_;
    std::unique_ptr<TDirectDrawSurfaceCanvas> canvas_;
    std::vector<TDXImageList*> bound_;
    Presenter presenter_;
    bool initialized_ = false;
    long long flips_ = 0;
};
