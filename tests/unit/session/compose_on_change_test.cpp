// Composing only on change: a form that composes a frame only when its
// state, the frame rate shown or the debug lines differ shows, frame by
// frame, the very picture of a form that composes every frame, counts the
// same frame rate, and flips far fewer frames.
#include "session/main_form.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(ComposeOnChange, ShowsWhatComposingEveryFrameShows) {
    const test_files::CurrentDirectory here(TOWNGAME_SOURCE_DIR);
    std::vector<std::string> errors;
    const auto report = [&errors](const std::string& m) { errors.push_back(m); };
    GameState every_state;
    GameState changed_state;
    TForm1 every(every_state, report);
    TForm1 changed(changed_state, report);
    changed.set_compose_on_change(true);
    for (TForm1* form : {&every, &changed}) {
        form->show(0);
    }
    constexpr std::int64_t FrameUs = 16'667;
    for (int frame = 0; frame < 150; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (TForm1* form : {&every, &changed}) {
            // A tick every six frames; the debug lines off for a while.
            if (frame % 6 == 5) {
                form->dispatch([form] { form->Timer1Timer(); });
            }
            form->set_debug_texts(frame < 90 || frame >= 120);
            form->dispatch([form, frame] { form->DXTimer1Timer(frame * FrameUs); });
        }
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_EQ(changed.DXTimer1.FrameRate(), every.DXTimer1.FrameRate());
        ASSERT_TRUE(changed.DXDraw1.surface() == every.DXDraw1.surface());
        ASSERT_EQ(changed.clean_picture() != nullptr, every.clean_picture() != nullptr);
        if (every.clean_picture() != nullptr) {
            ASSERT_TRUE(*changed.clean_picture() == *every.clean_picture());
        }
        ASSERT_EQ(changed_state, every_state);
    }
    EXPECT_EQ(every.DXDraw1.flip_count(), 150);
    EXPECT_GT(changed.DXDraw1.flip_count(), 1);
    EXPECT_LT(changed.DXDraw1.flip_count(), 150 / 2);
}
