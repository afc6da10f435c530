// Letter rows to pixels.
#include "base/letter_picture.h"

#include <stdexcept>
#include <string>

// Starts from a white buffer and paints only the cells that hold a letter, so short or missing
// rows stay white.
PixelBuffer letter_picture(int width, int height, std::span<const std::string_view> rows,
                           std::span<const Color> colours) {
    PixelBuffer p(width, height, clWhite);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char letter = rows[y][x];
            if (letter == '.') {
                continue;
            }
            // 'A' to 'Z' give 0 to 25 and 'a' to 'z' 26 to 51, so 'c' is 28. Other characters get
            // colours.size(), which the next test refuses.
            const std::size_t n = letter >= 'A' && letter <= 'Z'   ? letter - 'A'
                                  : letter >= 'a' && letter <= 'z' ? letter - 'a' + 26
                                                                   : colours.size();
            if (n >= colours.size()) {
                throw std::out_of_range("letter picture: the letter '" + std::string(1, letter) +
                                        "' in row " + std::to_string(y) + " names no colour");
            }
            // set_pixel throws for a letter outside the picture.
            p.set_pixel(static_cast<int>(x), static_cast<int>(y), colours[n]);
        }
    }
    return p;
}
