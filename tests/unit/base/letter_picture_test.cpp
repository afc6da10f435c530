// Pictures from letter rows: each letter its colour, '.' white, and a
// letter past the colours or a row past the picture refused, not read
// beyond the table.
#include "base/letter_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string_view>

TEST(LetterPicture, LettersAreTheirColoursAndDotsWhite) {
    std::array<Color, 28> colours{};
    colours[0] = rgb(1, 2, 3);
    colours[25] = rgb(4, 5, 6);
    colours[27] = rgb(7, 8, 9);
    constexpr std::array<std::string_view, 2> rows = {"A.Z", ".b"};
    const PixelBuffer p = letter_picture(3, 3, rows, colours);
    EXPECT_EQ(p.pixel(0, 0), rgb(1, 2, 3));
    EXPECT_EQ(p.pixel(1, 0), clWhite);
    EXPECT_EQ(p.pixel(2, 0), rgb(4, 5, 6));
    EXPECT_EQ(p.pixel(1, 1), rgb(7, 8, 9));
    // Rows left out are white.
    EXPECT_EQ(p.pixel(2, 2), clWhite);
}

TEST(LetterPicture, ALetterOrRowOutsideIsRefused) {
    constexpr std::array<Color, 2> colours = {clBlack, clRed};
    for (const std::array<std::string_view, 1> rows :
         {std::array<std::string_view, 1>{"C"}, std::array<std::string_view, 1>{"#"},
          std::array<std::string_view, 1>{"AAAA"}}) {
        EXPECT_THROW(letter_picture(3, 1, rows, colours), std::out_of_range) << rows[0];
    }
}
