// The first frame of the committed sample level: the parts of the picture
// that sit at fixed screen positions (HUD, bar covers, dialogue box, debug
// text cells) hold exactly the pictures and cells that belong there.
#include "render/glyph_table.h"
#include "session/main_form.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Copies the item's drawn pixels (colour key respected) into `dest` at (x, y),
// clipped to `dest`.
void overlay(PixelBuffer& dest, const TPictureCollectionItem& item, int x, int y) {
    const PixelBuffer* p = item.picture();
    ASSERT_NE(p, nullptr);
    for (int py = 0; py < p->height(); ++py) {
        for (int px = 0; px < p->width(); ++px) {
            const Color c = p->pixel(px, py);
            const bool inside =
                x + px >= 0 && x + px < dest.width() && y + py >= 0 && y + py < dest.height();
            if (inside && !(item.Transparent && c == item.TransparentColor)) {
                dest.set_pixel(x + px, y + py, c);
            }
        }
    }
}

// Number of pixels where the two surfaces differ inside [x0, x1) x [y0, y1).
int differences(const PixelBuffer& a, const PixelBuffer& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            n += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return n;
}

class SampleLevelFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        test_files::CurrentDirectory here(TOWNGAME_SOURCE_DIR);
        form_ = std::make_unique<TForm1>(state_,
                                         [this](const std::string& m) { errors_.push_back(m); });
        form_->show(0);
        form_->dispatch([this] { form_->DXTimer1Timer(0); });
        ASSERT_TRUE(errors_.empty()) << errors_.front();
        ASSERT_EQ(form_->DXDraw1.flip_count(), 1);
        ASSERT_FALSE(state_.DialogText.empty());
    }

    const PixelBuffer& surface() const { return form_->DXDraw1.surface(); }

    GameState state_;
    std::vector<std::string> errors_;
    std::unique_ptr<TForm1> form_;
};

} // namespace

TEST_F(SampleLevelFrame, HudFrameDigitsAndCoversSitAtTheirPlaces) {
    const TDXImageList& gfx = form_->gfx;
    PixelBuffer expected = surface();
    overlay(expected, gfx.item(14), 200, 10);
    overlay(expected, gfx.item(1), 210, 17);
    overlay(expected, gfx.item(5), 220, 17);
    overlay(expected, gfx.item(0), 230, 17);
    // 150 of 200 loses 25 per cent, 87 of 123 loses 29.
    expected.fill_rect(284, 33, 310, 38, clBlack);
    expected.fill_rect(280, 40, 310, 45, clBlack);
    const TPictureCollectionItem& hud = gfx.item(14);
    EXPECT_EQ(differences(surface(), expected, 200, 10, 200 + hud.width(), 10 + hud.height()), 0);
    // Just left of each cover the bar itself shows.
    EXPECT_NE(surface().pixel(283, 35), clBlack);
    EXPECT_NE(surface().pixel(279, 42), clBlack);
}

TEST_F(SampleLevelFrame, DialogueBoxHoldsTheLineInTheBitmapFont) {
    const TDXImageList& gfx = form_->gfx;
    PixelBuffer expected = surface();
    overlay(expected, gfx.item(15), 50, 400);
    overlay(expected, gfx.item(17), 50, 420);
    int pen = 0;
    int glyph = 0;
    for (const char c : state_.DialogText) {
        if (const int item = glyph_item(static_cast<std::uint8_t>(c)); item != 0) {
            glyph = item;
        }
        overlay(expected, gfx.item(glyph), 60 + pen, 400);
        pen += gfx.item(glyph).width();
    }
    EXPECT_EQ(state_.TextPenX, pen);
    const int bottom = 420 + gfx.item(17).height();
    EXPECT_EQ(differences(surface(), expected, 50, 400, TDXDraw::SurfaceWidth, bottom), 0);
}

TEST_F(SampleLevelFrame, DebugLinesAreOpaqueRedCellsAtTheTopLeft) {
    PixelBuffer expected = surface();
    TDirectDrawSurfaceCanvas canvas(expected);
    canvas.set_brush_color(clRed);
    const char* const lines[] = {"FPS:  0", "H: 0", "Z: 5", "E: 1"};
    const int ys[] = {0, 15, 30, 45};
    int widest = 0;
    for (int i = 0; i < 4; ++i) {
        canvas.text_out(0, ys[i], lines[i]);
        widest = std::max(widest, canvas.text_width(lines[i]));
    }
    EXPECT_EQ(differences(surface(), expected, 0, 0, widest, 45 + canvas.text_height()), 0);
    EXPECT_EQ(surface().pixel(0, 0), clRed);
}

TEST_F(SampleLevelFrame, AFrameThatFailsIsReportedAndTheNextOneTriesAgain) {
    // A live type-2 enemy before the first tick asks for Enemy item 12.
    state_.EnemyT[1] = 2;
    const PixelBuffer before = surface();
    form_->dispatch([this] { form_->DXTimer1Timer(16'000); });
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "Listenindex überschreitet das Maximum (12): Enemy hat die Einträge 0 "
                          "bis 11");
    EXPECT_EQ(form_->DXDraw1.flip_count(), 1);
    EXPECT_FALSE(form_->DXDraw1.canvas().acquired());
    form_->dispatch([this] { form_->DXTimer1Timer(32'000); });
    EXPECT_EQ(errors_.size(), 2u);
    state_.EnemyT[1] = 1;
    form_->dispatch([this] { form_->DXTimer1Timer(48'000); });
    EXPECT_EQ(errors_.size(), 2u);
    EXPECT_EQ(form_->DXDraw1.flip_count(), 2);
    EXPECT_EQ(surface(), before);
}
