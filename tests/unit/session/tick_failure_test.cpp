// A logic tick that fails inside the main form: the error is reported like
// any other event failure, the timer goes on, and the next tick starts again
// from its first step.
#include "base/platform_error.h"
#include "session/main_form.h"
#include "state/virtual_keys.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using test_files::CurrentDirectory;
using test_files::TempFolder;

TEST(TickFailure, BadEnemyTypeIsReportedEveryTickAndTheTickRestartsAtStepOne) {
    // An empty folder: start-up stops at the first picture, which is reported
    // and leaves an empty level that the test then fills.
    const TempFolder folder;
    const CurrentDirectory inside(folder.path());
    GameState state;
    std::vector<std::string> errors;
    TForm1 form(state, [&errors](const std::string& m) { errors.push_back(m); });
    ASSERT_EQ(errors.size(), 1u);
    errors.clear();

    state.EnemyT[1] = 12;
    state.EnemyE[1] = 1;
    state.EnemyX[1] = 500;
    state.EnemyS[1] = 5;
    form.dispatch([&] { form.FormKeyDown(VkRight); });
    for (int t = 1; t <= 2; ++t) {
        form.dispatch([&] { form.Timer1Timer(); });
        ASSERT_EQ(errors.size(), static_cast<std::size_t>(t));
        EXPECT_EQ(errors.back(), ListIndexError("Enemy", 12, 12).what());
        // The steps up to the punch hit ran, contact damage raised, the chase
        // did not run.
        EXPECT_EQ(state.EnemyFrame, t);
        EXPECT_EQ(state.PlayerX, 5 * t);
        EXPECT_EQ(state.EnemyX[1], 500);
    }

    state.EnemyT[1] = 0;
    form.dispatch([&] { form.Timer1Timer(); });
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(state.EnemyFrame, 3);
    EXPECT_EQ(state.PlayerX, 15);
    EXPECT_EQ(state.EnemyX[1], 495);
}
