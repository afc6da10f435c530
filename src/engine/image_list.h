// Image lists and their items, our stand-in for the component pack's
// TDXImageList and TPictureCollectionItem: a fixed number of slots, each
// with a picture, a colour key and a clipped pattern draw.
#pragma once

#include "base/pixel_buffer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TPictureCollectionItem {
  public:
    bool Transparent = true;
    Color TransparentColor = clWhite;
    int PatternWidth = 0;
    int PatternHeight = 0;

    // Replaces the picture (what Picture.LoadFromFile does); the drawable
    // copy is built by the next initialize().
    void load_picture(PixelBuffer picture);
    bool has_picture() const { return picture_.has_value(); }
    const PixelBuffer* picture() const { return picture_ ? &*picture_ : nullptr; }

    // PatternWidth (PatternHeight) when above 0, else the picture's size;
    // 0 without a picture.
    int width() const;
    int height() const;
    int pattern_count() const;

    // Builds the drawable copy from the picture, with the current key colour.
    void initialize();
    bool initialized() const { return initialized_; }
    // Initialized with a picture whose every pixel is drawn (no key-colour
    // holes), so a draw of the whole picture is a plain copy.
    bool opaque() const { return opaque_; }

    // Draws pattern `pattern` with its top-left corner at (x, y), colour-keyed
    // when Transparent, clipped to `dest`. Does nothing when not initialized,
    // without picture, or for a pattern outside 0 to pattern_count() - 1.
    void draw(PixelBuffer& dest, std::int32_t x, std::int32_t y, std::int32_t pattern) const;

  private:
    // One horizontal run of drawn pixels in the picture.
    struct Run {
        int y;
        int x;
        int length;
    };

    std::optional<PixelBuffer> picture_;
    bool initialized_ = false;
    bool opaque_ = false;
    std::vector<Run> runs_;
};

class TDXImageList {
  public:
    TDXImageList(std::string name, int count);

    const std::string& name() const { return name_; }
    int count() const { return static_cast<int>(items_.size()); }

    // Items[slot]: throws ListIndexError for a slot outside 0 to count() - 1.
    TPictureCollectionItem& item(int slot);
    const TPictureCollectionItem& item(int slot) const;

    // Builds the drawable copies of all items (done when the drawing control
    // initializes).
    void initialize();

  private:
    std::string name_;
    std::vector<TPictureCollectionItem> items_;
};
