// The committed glyph atlas is exactly what the generator bakes from the
// native canvas font, and text laid out from it is the native canvas's text,
// pixel for pixel, for the debug lines and enemy numbers the game draws and
// for the overlay's and the options menu's English lines.
#include "engine/glyph_atlas.h"
#include "glyph_bake.h"
#include "support/read_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

const std::filesystem::path SourceDir = TOWNGAME_SOURCE_DIR;

std::string picture_of(const TextInk& t) {
    std::string s;
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            s += t.ink[static_cast<std::size_t>(y) * t.width + x] != 0 ? '#' : '.';
        }
        s += '\n';
    }
    return s;
}

// Numbers as the game writes them: small and large, negative, the 32-bit ends.
std::vector<std::string> sample_numbers() {
    std::vector<std::string> n;
    for (int i = -120; i <= 1200; i += 7) {
        n.push_back(std::to_string(i));
    }
    for (std::int64_t v = 1; v < (std::int64_t{1} << 31); v = v * 3 + 11) {
        n.push_back(std::to_string(v));
        n.push_back(std::to_string(-v));
    }
    n.push_back(std::to_string(std::numeric_limits<std::int32_t>::min()));
    n.push_back(std::to_string(std::numeric_limits<std::int32_t>::max()));
    return n;
}

} // namespace

TEST(GlyphAtlas, CommittedSourceIsWhatTheGeneratorBakes) {
    EXPECT_EQ(test_files::read_file(SourceDir / "src" / "engine" / "glyph_atlas_data.cpp"),
              glyphgen::glyph_atlas_source(glyphgen::bake_canvas_atlas()))
        << "run the glyphgen target to bake the atlas again";
}

TEST(GlyphAtlas, LayoutMatchesTheNativeCanvasText) {
    std::vector<std::string> texts = {
        "", " ", "  ", "FPS:  ", "-", "--1", "H: E: Z: FPS:",
        // The options menu's lines, each kind of character of its texts and
        // of the key and button names.
        "Options", "> Press a new key",
        "The keys as bound now:", "  fullscreen: keys Alt+Return, Alt+Keypad Enter; buttons (none)",
        "  test: lose 10 hit points: keys Y; buttons (none)",
        "quit: keys Ctrl+Q; buttons back with start",
        "Up, Down: choose   Enter: take   Backspace: back   Escape: close",
        "Every key, button and option goes back to the game's own.",
        "The key Space is bound to jump.", "Take it from punch for jump",
        "Screenshot folder: /home/player/Pictures/towngame", "QWERTYUIOPGJKLVBNM qwertyuiop",
        "Shift+F7, Ctrl+Z, 0123456789", "Tab Backspace dpleft rightshoulder",
        "Scale: integer [set by a flag]", "Press a new key for jump (Escape: cancel)",
        "Space is on punch: take it? Enter: yes, Backspace: no",
        // The overlay's lines, every printable character, and the glyphs
        // that reach into the cell before them, first and after others.
        "screenshot saved to C:\\Users\\x\\Pictures\\1.png",
        "level reloaded: data/level.tmj; the last good level plays on",
        " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz", "Jump", "y",
        "(J) [y] Jy yJ JJ yy 1J 1y"};
    for (const std::string& n : sample_numbers()) {
        texts.push_back(n);
        for (const char* label : {"FPS:  ", "H: ", "Z: ", "E: "}) {
            texts.push_back(label + n);
        }
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE("text \"" + text + "\"");
        const TextInk native = glyphgen::native_text_ink(text);
        const TextInk atlas = layout_text(canvas_glyph_atlas(), text);
        ASSERT_EQ(atlas.width, native.width);
        ASSERT_EQ(atlas.height, native.height);
        ASSERT_EQ(picture_of(atlas), picture_of(native));
    }
}

TEST(GlyphAtlas, CharactersOutsideTheAtlasTakeNoRoom) {
    const GlyphAtlas& atlas = canvas_glyph_atlas();
    // Control characters and Windows-1252's upper half are not in it.
    EXPECT_EQ(layout_text(atlas, "\x7F\x80\xFF").width, 0);
    EXPECT_EQ(picture_of(layout_text(atlas, "1\x7F"
                                            "2")),
              picture_of(layout_text(atlas, "12")));
}
