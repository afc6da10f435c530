// The screenshot encoder, the same in every build: 8-bit RGB, each row
// filtered by the PNG rule that suits it best, compressed by deflate.
#pragma once

#include "base/pixel_buffer.h"

#include <cstdint>
#include <vector>

// The whole file as bytes. Throws std::invalid_argument for an empty
// picture and PlatformError when compressing fails.
std::vector<std::uint8_t> encode_png(const PixelBuffer& picture);

// The same file built a band of rows at a time, for a picture too large to
// hold whole: only its filtered rows (3 bytes a pixel and one a row) are
// kept until the end.
class PngRows {
  public:
    // Throws std::invalid_argument for an empty size.
    PngRows(int width, int height);
    // The next rows, top to bottom: `band` is `width` wide.
    void add(const PixelBuffer& band);
    // The file, once all `height` rows are in.
    std::vector<std::uint8_t> finish();

  private:
    int width_;
    int height_;
    int rows_ = 0;
    std::vector<std::uint8_t> raw_;
    std::vector<std::uint8_t> above_;
};
