// Each colour gets a letter; the rows are strings of letters, '.' for white,
// which base/letter_picture.h turns back into the picture.
// The text is laid out the way the repository's formatter leaves it.
#include "front_view_source.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace artgen {

namespace {

// Turns a picture into the text of a C++ source file that rebuilds it. The distinct non-white
// colours are gathered first and written out as a table; then each pixel becomes the letter
// standing at its colour's place in that table, so table order and letter order must agree. The
// two public functions share this path and differ only in the comment, header and function name
// they pass in. The text is returned, and saving it is left to the caller.
constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Padded to six digits so that the table's entries line up: Ink, rgb(38, 26, 30), gives 0x261A1E.
std::string hex_colour(Color c) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(c));
    return text;
}

} // namespace

namespace {

// What tells one picture's source from another's.
struct SourceNames {
    // The file's opening comment, whole lines with their "// ".
    std::string comment;
    std::string header;
    // Also names the picture in the error about too many colours.
    std::string function;
};

std::string picture_source(const PixelBuffer& picture, const SourceNames& names) {
    std::vector<Color> colours;
    for (Color c : picture.pixels()) {
        // White takes no table entry, since its pixels are written as '.'; the others keep the
        // order in which they first appear, so equal pictures give equal text.
        if (c != clWhite && std::find(colours.begin(), colours.end(), c) == colours.end()) {
            colours.push_back(c);
        }
    }
    // White is not counted, so 52 colours pass and a 53rd throws. Without this check the lookup in
    // Letters below would run past its end.
    if (colours.size() > Letters.size()) {
        throw std::invalid_argument("artgen: " + names.function + " has " +
                                    std::to_string(colours.size()) + " colours, more than the " +
                                    std::to_string(Letters.size()) + " letters that can name them");
    }
    const std::string w = std::to_string(picture.width());
    const std::string h = std::to_string(picture.height());

    std::string s;
    // The comment runs straight into the #include, so it has to end with a line break.
    s += names.comment + "#include \"" + names.header +
         "\"\n"
         "\n"
         "#include \"base/letter_picture.h\"\n"
         "\n"
         "#include <array>\n"
         "#include <string_view>\n"
         "\n"
         "namespace {\n"
         "\n"
         "// The picture's colours and its rows of letters (base/letter_picture.h),\n"
         "// one row a line, as the picture looks.\n"
         "// clang-format off\n"
         "constexpr std::array<Color, " +
         std::to_string(colours.size()) + "> Colours = {\n";
    for (Color c : colours) {
        s += "    " + hex_colour(c) + ",\n";
    }
    s += "};\n"
         "\n"
         "constexpr std::array<std::string_view, " +
         h + "> Rows = {\n";
    for (int y = 0; y < picture.height(); ++y) {
        s += "    \"";
        for (int x = 0; x < picture.width(); ++x) {
            const Color c = picture.row(y)[x];
            if (c == clWhite) {
                s += '.';
            } else {
                // The search cannot fail, because the first loop collected every non-white colour;
                // the third colour has n = 2 and becomes 'C'.
                const auto n = std::find(colours.begin(), colours.end(), c) - colours.begin();
                s += Letters[static_cast<std::size_t>(n)];
            }
        }
        s += "\",\n";
    }
    // The anonymous namespace closes before the function, which other files must be able to link
    // to.
    s += "};\n"
         "// clang-format on\n"
         "\n"
         "} // namespace\n"
         "\n"
         "PixelBuffer " +
         names.function +
         "() {\n"
         "    return letter_picture(" +
         w + ", " + h +
         ", Rows, Colours);\n"
         "}\n";
    return s;
}

} // namespace

std::string front_view_source(const PixelBuffer& picture) {
    return picture_source(
        picture, {"// The player1 slot 0 picture stored with the form: the figure standing, seen\n"
                  "// from the front. Written by towngame_artgen (tools/artgen) from the same\n"
                  "// figure as the stand pictures; regenerate it there instead of editing it.\n",
                  "content/player_front_view.h", "player_front_view"});
}

std::string window_icon_source(const PixelBuffer& picture) {
    return picture_source(
        picture, {"// The window's icon: the application icon as the art generator draws it at\n"
                  "// this size, white where it is transparent. Written by towngame_artgen\n"
                  "// (tools/artgen); regenerate it there instead of editing it.\n",
                  "backend/common/window_icon.h", "window_icon"});
}

} // namespace artgen
