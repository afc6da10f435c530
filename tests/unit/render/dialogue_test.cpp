// The dialogue box and its bitmap font: the glyph table, the pen advance by
// picture width, and GlyphIndex carrying over between characters and frames.
#include "render/glyph_table.h"
#include "support/render_scene.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

using namespace render_scene;

namespace {

// A scene with both frame pieces and every glyph picture, 6 rows high and
// 2 to 6 pixels wide by item number; item 0, the HUD's zero, is 3 wide.
struct DialogueScene : Scene {
    explicit DialogueScene(std::string line) {
        picture(Gfx, 0, 3, 6);
        picture(Gfx, 15, 400, 12);
        picture(Gfx, 17, 400, 12);
        for (int item = 18; item <= 118; ++item) {
            picture(Gfx, item, item % 5 + 2, 6);
        }
        show();
        s.DialogText = std::move(line);
    }

    int width(int item) { return gfx.item(item).width(); }

    // Checks that glyph items appear left to right from x 60 on y 400 with
    // their own widths, and returns the pen's end.
    int expect_glyphs(const std::vector<int>& items) {
        int x = 60;
        for (const int item : items) {
            EXPECT_EQ(at(x, 400), item_color(Gfx, item)) << "glyph at x " << x;
            EXPECT_EQ(at(x + width(item) - 1, 405), item_color(Gfx, item)) << "x " << x;
            x += width(item);
        }
        return x - 60;
    }
};

// The characters other than digits and letters, in the order of their items
// 18 to 35 and 46 to 59.
const std::string FirstOthers = "!#$%&()'-[]^{}~+=\xB0";
const std::string SecondOthers = "\"\\:<>?,.;/ *_|";

} // namespace

TEST(GlyphTable, MapsNinetyFourBytesOntoItemsEighteenToOneHundredEleven) {
    std::array<int, 256> expected{};
    for (std::size_t i = 0; i < FirstOthers.size(); ++i) {
        expected[static_cast<unsigned char>(FirstOthers[i])] = 18 + static_cast<int>(i);
    }
    for (std::size_t i = 0; i < SecondOthers.size(); ++i) {
        expected[static_cast<unsigned char>(SecondOthers[i])] = 46 + static_cast<int>(i);
    }
    for (int d = 0; d < 10; ++d) {
        expected['0' + d] = 36 + d;
    }
    for (int k = 0; k < 26; ++k) {
        expected['a' + k] = 60 + 2 * k;
        expected['A' + k] = 61 + 2 * k;
    }
    std::set<int> items;
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(glyph_item(static_cast<std::uint8_t>(b)), expected[b]) << "byte " << b;
        if (expected[b] != 0) {
            items.insert(expected[b]);
        }
    }
    EXPECT_EQ(items.size(), 94u);
    EXPECT_EQ(*items.begin(), 18);
    EXPECT_EQ(*items.rbegin(), 111);
    // Spot checks straight from the table.
    EXPECT_EQ(glyph_item(' '), 56);
    EXPECT_EQ(glyph_item('Z'), 111);
    EXPECT_EQ(glyph_item(176), 35);
    for (const int b : {64, 96, 0, 9, 127, 0xE4, 0xF6, 0xFC, 0xC4, 0xD6, 0xDC, 0xDF, 0xFF}) {
        EXPECT_EQ(glyph_item(static_cast<std::uint8_t>(b)), 0) << "byte " << b;
    }
}

TEST(DialogueBox, FramePiecesThenGlyphsAdvancingByTheirPictureWidths) {
    DialogueScene sc("Hallo, Welt!");
    sc.frame();
    EXPECT_EQ(sc.at(50, 400), item_color(Gfx, 15));
    EXPECT_EQ(sc.at(59, 411), item_color(Gfx, 15));
    EXPECT_EQ(sc.at(50, 420), item_color(Gfx, 17));
    EXPECT_EQ(sc.at(449, 431), item_color(Gfx, 17));
    EXPECT_EQ(sc.at(49, 400), Untouched);
    const int end = sc.expect_glyphs({75, 60, 82, 82, 88, 52, 56, 105, 68, 82, 98, 18});
    EXPECT_EQ(sc.s.TextPenX, end);
    EXPECT_EQ(sc.s.GlyphIndex, 18);
    // The glyphs lie over the upper piece; below them the piece shows.
    EXPECT_EQ(sc.at(60 + end, 400), item_color(Gfx, 15));
    EXPECT_EQ(sc.at(60, 406), item_color(Gfx, 15));
}

TEST(DialogueBox, BytesWithoutGlyphRepeatTheGlyphBeforeThemEvenFromTheLastFrame) {
    struct Case {
        std::string line;
        std::vector<int> first_frame;
        std::vector<int> second_frame;
    };
    const Case cases[] = {
        // The very first character has no glyph: item 0, then the last mapped one.
        {"@ab", {0, 60, 62}, {62, 60, 62}},
        // Mid-line it repeats its neighbour with that neighbour's width.
        {"a\xDF\xE4z", {60, 60, 60, 110}, {60, 60, 60, 110}},
        // Only unmapped characters: item 0 in every frame.
        {"\xFC\x01@`", {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"x \t", {106, 56, 56}, {106, 56, 56}},
    };
    for (const Case& c : cases) {
        DialogueScene sc(c.line);
        sc.frame();
        const int first_end = sc.expect_glyphs(c.first_frame);
        EXPECT_EQ(sc.s.TextPenX, first_end) << c.line;
        sc.frame();
        const int second_end = sc.expect_glyphs(c.second_frame);
        EXPECT_EQ(sc.s.TextPenX, second_end) << c.line;
        EXPECT_EQ(sc.s.GlyphIndex, c.second_frame.back()) << c.line;
    }
}

TEST(DialogueBox, AnEmptyLineDrawsNothingAndKeepsThePenAndGlyph) {
    DialogueScene sc("");
    sc.s.TextPenX = 77;
    sc.s.GlyphIndex = 25;
    sc.frame();
    EXPECT_EQ(sc.at(50, 400), Untouched);
    EXPECT_EQ(sc.at(60, 400), Untouched);
    EXPECT_EQ(sc.at(50, 420), Untouched);
    EXPECT_EQ(sc.s.TextPenX, 77);
    EXPECT_EQ(sc.s.GlyphIndex, 25);
    EXPECT_EQ(sc.DXDraw1.flip_count(), 1);
}

TEST(DialogueBox, ALongLineRunsOffTheRightEdge) {
    DialogueScene sc(std::string(400, 'W'));
    sc.frame();
    const int w = sc.width(glyph_item('W'));
    EXPECT_EQ(sc.s.TextPenX, 400 * w);
    EXPECT_EQ(sc.at(744, 400), item_color(Gfx, glyph_item('W')));
    EXPECT_EQ(sc.DXDraw1.flip_count(), 1);
}
