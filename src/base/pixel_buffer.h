// A 32-bit pixel rectangle (0x00RRGGBB): the back surface and every loaded
// picture share this one format, so drawing never converts pixels.
#pragma once

#include <cstdint>
#include <vector>

using Color = std::uint32_t;

constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (Color{r} << 16) | (Color{g} << 8) | Color{b};
}

constexpr Color clWhite = rgb(255, 255, 255);
constexpr Color clBlack = rgb(0, 0, 0);
constexpr Color clRed = rgb(255, 0, 0);

class PixelBuffer {
  public:
    PixelBuffer() = default;
    // Throws std::invalid_argument for negative or overflowing sizes.
    PixelBuffer(int width, int height, Color fill = clBlack);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Unchecked row access for drawing loops that have clipped already.
    Color* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Color* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

    // Checked single-pixel access: throws std::out_of_range outside the buffer.
    Color pixel(int x, int y) const;
    void set_pixel(int x, int y, Color c);

    // Fills the rectangle [x0, x1) x [y0, y1), clipped to the buffer.
    void fill_rect(long long x0, long long y0, long long x1, long long y1, Color c);

    const std::vector<Color>& pixels() const { return pixels_; }
    std::vector<Color>& pixels() { return pixels_; }

    bool operator==(const PixelBuffer&) const = default;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};
