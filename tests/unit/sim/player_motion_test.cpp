// Player motion over whole ticks: direction choice, the jump and punch
// sequences with their shared frame counter, the speed ramp, the camera's
// dead zone, the walk cycle, RevertPlayerStep, and wrapping positions.
#include "sim/player_motion.h"
#include "state/game_codes.h"
#include "support/sim_world.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <vector>

using namespace sim_world;

namespace {

constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();

// A key event delivered just before tick `before` (1 is the first tick).
struct KeyEvent {
    int before;
    bool down;
    std::uint16_t key;
};

// Runs `n` ticks with `events`, calling `after(tick)` after each.
template <typename After>
void run_script(World& w, const std::vector<KeyEvent>& events, int n, After after) {
    // Events with the same `before` are delivered in list order, so a release and a press both set
    // for tick 11 arrive in that order. An event whose `before` lies outside 1 to `n` is skipped
    // without notice.
    for (int t = 1; t <= n; ++t) {
        for (const KeyEvent& e : events) {
            if (e.before == t) {
                e.down ? w.down(e.key) : w.up(e.key);
            }
        }
        w.tick();
        after(t);
    }
}

} // namespace

// Down wins over up and left wins over right when both are held, and a vertical key decides Facing
// whenever one counts. The directions are laid out like a numeric keypad: up with right gives 9, a
// step of 5 to the right and 5 up, with Facing 1.
TEST(DirectionChoice, AllSixteenArrowCombinations) {
    struct Case {
        bool up, down, left, right;
        std::int32_t dir, dx, dy, facing;
    };
    // With nothing held MoveDir keeps the 9 it had and the player stays.
    const Case cases[] = {
        {false, false, false, false, 9, 0, 0, 2}, {false, false, false, true, 6, 5, 0, 2},
        {false, false, true, false, 4, -5, 0, 4}, {false, false, true, true, 4, -5, 0, 4},
        {false, true, false, false, 2, 0, 5, 3},  {false, true, false, true, 3, 5, 5, 3},
        {false, true, true, false, 1, -5, 5, 3},  {false, true, true, true, 1, -5, 5, 3},
        {true, false, false, false, 8, 0, -5, 1}, {true, false, false, true, 9, 5, -5, 1},
        {true, false, true, false, 7, -5, -5, 1}, {true, false, true, true, 7, -5, -5, 1},
        {true, true, false, false, 2, 0, 5, 3},   {true, true, false, true, 3, 5, 5, 3},
        {true, true, true, false, 1, -5, 5, 3},   {true, true, true, true, 1, -5, 5, 3},
    };
    // A fresh World for each case keeps the ramp count from building up across the sixteen ticks,
    // which would turn the later steps from 5 into 10.
    for (const Case& c : cases) {
        World w;
        w.s.PlayerX = 300;
        w.s.PlayerY = 200;
        w.s.MoveDir = 9;
        // The held flags are set directly, without key events, so contradictory pairs reach the
        // tick exactly as listed.
        w.s.HeldUp = c.up;
        w.s.HeldDown = c.down;
        w.s.HeldLeft = c.left;
        w.s.HeldRight = c.right;
        w.tick();
        const bool idle = !(c.up || c.down || c.left || c.right);
        SCOPED_TRACE(testing::Message() << "up " << c.up << " down " << c.down << " left " << c.left
                                        << " right " << c.right);
        EXPECT_EQ(w.s.MoveDir, c.dir);
        EXPECT_EQ(w.s.PlayerX, 300 + c.dx);
        EXPECT_EQ(w.s.PlayerY, 200 + c.dy);
        EXPECT_EQ(w.s.Facing, c.facing);
        EXPECT_EQ(w.s.Idle, idle);
        EXPECT_EQ(w.s.AnimMode, idle ? AnimStand : AnimWalk);
    }
}

// A jump counts 1 to 6 and a punch 1 to 5 before the frame returns to 0. The action's mode lasts
// through that 0 tick, and standing (3) shows one tick later. Holding A keeps frame 3 for four
// ticks; letting go moves on at once.
TEST(Actions, FrameAndModeAfterEachTick) {
    struct Case {
        const char* name;
        std::vector<KeyEvent> events;
        std::vector<std::int32_t> frames;
        std::vector<std::int32_t> modes;
    };
    // With both actions running, the shared counter gains two a tick: 2, 4, then the punch ends
    // and sets it to 0. A tapped jump then plays alone from 1 to 6, while held keys restart the
    // punch each time, so the jump never gets past 4.
    const Case cases[] = {
        {"tapped jump",
         {{1, true, VkA}, {2, false, VkA}},
         {1, 2, 3, 4, 5, 6, 0, 0},
         {2, 2, 2, 2, 2, 2, 2, 3}},
        {"held jump, next one on the eleventh tick",
         {{1, true, VkA}},
         {1, 2, 3, 3, 3, 3, 4, 5, 6, 0, 1},
         {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {"jump released during the hang",
         {{1, true, VkA}, {5, false, VkA}},
         {1, 2, 3, 3, 4, 5, 6, 0, 0},
         {2, 2, 2, 2, 2, 2, 2, 2, 3}},
        {"tapped punch",
         {{1, true, VkS}, {2, false, VkS}},
         {1, 2, 3, 4, 5, 0, 0},
         {4, 4, 4, 4, 4, 4, 3}},
        {"held punch, next one on the seventh tick",
         {{1, true, VkS}},
         {1, 2, 3, 4, 5, 0, 1},
         {4, 4, 4, 4, 4, 4, 4}},
        {"jump and punch tapped together",
         {{1, true, VkA}, {1, true, VkS}, {2, false, VkA}, {2, false, VkS}},
         {2, 4, 0, 1, 2, 3, 4, 5, 6, 0, 0},
         {4, 4, 4, 2, 2, 2, 2, 2, 2, 2, 3}},
        {"jump and punch held together",
         {{1, true, VkA}, {1, true, VkS}},
         {2, 4, 0, 2, 4, 0, 2, 4, 0},
         {4, 4, 4, 4, 4, 4, 4, 4, 4}},
        {"A pressed during a punch is refused",
         {{1, true, VkS}, {2, false, VkS}, {3, true, VkA}, {4, false, VkA}},
         {1, 2, 3, 4, 5, 0, 0},
         {4, 4, 4, 4, 4, 4, 3}},
        {"A auto-repeat after the punch starts a jump",
         {{1, true, VkS}, {2, false, VkS}, {3, true, VkA}, {7, true, VkA}},
         {1, 2, 3, 4, 5, 0, 1},
         {4, 4, 4, 4, 4, 4, 2}},
    };
    for (const Case& c : cases) {
        World w;
        std::vector<std::int32_t> frames;
        std::vector<std::int32_t> modes;
        // The length of `frames` sets how many ticks run, so `modes` must list the same number of
        // values or its comparison fails.
        run_script(w, c.events, static_cast<int>(c.frames.size()), [&](int) {
            frames.push_back(w.s.ActionFrame);
            modes.push_back(w.s.AnimMode);
        });
        EXPECT_EQ(frames, c.frames) << c.name;
        EXPECT_EQ(modes, c.modes) << c.name;
    }
}

// The first ten walking ticks move 5 each and the eleventh moves 10. Stopping starts the ramp
// again, but a jump cuts it short: with A tapped before tick 3, tick 4 already moves 10, and the
// long step remains after the jump has ended.
TEST(SpeedRamp, StepLengthFromRestAndAfterAJump) {
    struct Case {
        const char* name;
        std::vector<KeyEvent> events;
        std::vector<std::int32_t> steps; // PlayerX gained in each tick
    };
    const Case cases[] = {
        {"from rest", {{1, true, VkRight}}, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 10, 10, 10}},
        {"stop and go on",
         {{1, true, VkRight}, {12, false, VkRight}, {14, true, VkRight}},
         {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 10, 0, 0, 5, 5}},
        {"jump tapped while walking",
         {{1, true, VkRight}, {3, true, VkA}, {4, false, VkA}},
         {5, 5, 5, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
        {"A held while standing keeps the count",
         {{1, true, VkA}, {11, false, VkA}, {11, true, VkRight}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        World w;
        std::vector<std::int32_t> steps;
        // Taking the start position from the World makes the first entry a distance too, whatever
        // x the player begins at.
        std::int32_t last = w.s.PlayerX;
        run_script(w, c.events, static_cast<int>(c.steps.size()), [&](int) {
            steps.push_back(w.s.PlayerX - last);
            last = w.s.PlayerX;
        });
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

// Speed trails the ramp count by one tick. On tick 13, the first without a key, RunTicks is
// already 0 while Speed still reads 10; tick 14 brings it back to 5. MoveDir keeps the last
// direction while the player stands.
TEST(SpeedRamp, FirstIdleTickKeepsTheRunningSpeedThenResets) {
    World w;
    run_script(w, {{1, true, VkRight}, {13, false, VkRight}}, 14, [&](int t) {
        if (t == 13) {
            EXPECT_EQ(w.s.Speed, 10);
            EXPECT_EQ(w.s.RunTicks, 0);
        }
        if (t == 14) {
            EXPECT_EQ(w.s.Speed, 5);
            EXPECT_EQ(w.s.MoveDir, MoveRight);
            EXPECT_EQ(w.s.AnimMode, AnimStand);
            EXPECT_EQ(w.s.WalkFrame, 1);
        }
    });
}

// The camera scrolls by the Speed held when the tick begins, so the first tick leaves it still.
// Then 5 a tick brings screen x from 470 to 450 and screen y from 80 to 100 in four ticks, where
// both rest on the edge of the dead zone.
TEST(CameraFollow, StillOnTheFirstTickThenIntoTheDeadZone) {
    World w;
    w.s.PlayerX = 470;
    w.s.PlayerY = 80;
    w.tick();
    EXPECT_EQ(w.s.ScrollX, 0);
    EXPECT_EQ(w.s.ScrollY, 0);
    std::vector<std::pair<std::int32_t, std::int32_t>> scrolls;
    for (int t = 2; t <= 8; ++t) {
        w.tick();
        scrolls.emplace_back(w.s.ScrollX, w.s.ScrollY);
    }
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        {-5, 5}, {-10, 10}, {-15, 15}, {-20, 20}, {-20, 20}, {-20, 20}, {-20, 20}};
    EXPECT_EQ(scrolls, expected);
}

// Calling `camera_follow` directly isolates one scroll of Speed 7. Screen x from 150 to 450 and
// screen y from 100 to 300 leave the camera still, so 149 scrolls by 7 and 451 by -7.
TEST(CameraFollow, DeadZoneBoundsAreInside) {
    struct Case {
        std::int32_t x, y, scroll_x, scroll_y;
    };
    const Case cases[] = {
        {150, 100, 0, 0},
        {450, 300, 0, 0},
        {149, 99, 7, 7},
        {451, 301, -7, -7},
    };
    for (const Case& c : cases) {
        GameState s;
        s.PlayerX = c.x;
        s.PlayerY = c.y;
        s.Speed = 7;
        camera_follow(s);
        EXPECT_EQ(s.ScrollX, c.scroll_x) << c.x;
        EXPECT_EQ(s.ScrollY, c.scroll_y) << c.y;
    }
}

// Once the steps reach 10, the player's move and the camera's scroll cancel out, so screen x stays
// just past the bound of 450 instead of drifting away.
TEST(CameraFollow, WalkingRightAtFullSpeedSettlesScreenX) {
    World w;
    w.s.PlayerX = 403;
    w.s.PlayerY = 200;
    run_script(w, {{1, true, VkRight}}, 40, [&](int t) {
        if (t >= 11) {
            const std::int32_t screen_x = w.s.PlayerX + w.s.ScrollX;
            EXPECT_GE(screen_x, 451) << "tick " << t;
            EXPECT_LE(screen_x, 460) << "tick " << t;
        }
    });
    // After 40 ticks PlayerX is 403 + 10 * 5 + 30 * 10 = 753, so a screen x of at most 460 needs a
    // scroll of -293 or lower.
    EXPECT_LT(w.s.ScrollX, -200);
}

// WalkFrame runs 1 to 7 and starts over, falls back to 1 on an idle tick, and also advances during
// a punch on the spot (ticks 12 and 13). EnemyFrame runs 1 to 5 regardless of the keys.
TEST(AnimationCounters, WalkCycleAndEnemyCycle) {
    World w;
    std::vector<std::int32_t> walk;
    std::vector<std::int32_t> enemy;
    run_script(w, {{2, true, VkUp}, {11, false, VkUp}, {12, true, VkS}}, 13, [&](int) {
        walk.push_back(w.s.WalkFrame);
        enemy.push_back(w.s.EnemyFrame);
    });
    const std::vector<std::int32_t> walk_expected = {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 1, 2, 3};
    const std::vector<std::int32_t> enemy_expected = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3};
    EXPECT_EQ(walk, walk_expected);
    EXPECT_EQ(enemy, enemy_expected);
}

// The first call undoes the step and clears MoveDir, so the second finds no direction and moves
// nothing: direction 6 at Speed 7 ends at x 93, not 86. Values that are no direction, such as 5 or
// -1, leave the position alone.
TEST(RevertPlayerStep, MovesBackAgainstEveryDirectionOnce) {
    struct Case {
        std::int32_t dir, dx, dy;
    };
    const Case cases[] = {{1, 7, -7}, {2, 0, -7}, {3, -7, -7}, {4, 7, 0}, {6, -7, 0}, {7, 7, 7},
                          {8, 0, 7},  {9, -7, 7}, {0, 0, 0},   {5, 0, 0}, {11, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        GameState s;
        s.PlayerX = 100;
        s.PlayerY = 100;
        s.Speed = 7;
        s.MoveDir = c.dir;
        s.Facing = FacingRight;
        s.AnimMode = AnimWalk;
        RevertPlayerStep(s);
        RevertPlayerStep(s);
        EXPECT_EQ(s.PlayerX, 100 + c.dx) << c.dir;
        EXPECT_EQ(s.PlayerY, 100 + c.dy) << c.dir;
        EXPECT_EQ(s.MoveDir, MoveNone);
        EXPECT_EQ(s.Facing, FacingRight);
        EXPECT_EQ(s.AnimMode, AnimStand);
    }
}

// Reverting switches to the standing sprite only when no action runs. MoveDir is cleared in either
// case.
TEST(RevertPlayerStep, RunningActionKeepsItsSprite) {
    for (const auto& [jumping, punching, mode] :
         {std::tuple{true, false, AnimJump}, {false, true, AnimPunch}, {true, true, AnimPunch}}) {
        GameState s;
        s.Jumping = jumping;
        s.Punching = punching;
        s.AnimMode = mode;
        RevertPlayerStep(s);
        EXPECT_EQ(s.AnimMode, mode);
        EXPECT_EQ(s.MoveDir, MoveNone);
    }
}

// The held keys give direction 9, so x gains 5 and y loses 5: IntMax - 2 + 5 wraps to IntMin + 2,
// and IntMin + 1 - 5 to IntMax - 3.
TEST(PlayerStep, PositionsWrapAtThe32BitLimits) {
    World w;
    w.s.PlayerX = IntMax - 2;
    w.s.PlayerY = IntMin + 1;
    w.s.ScrollX = IntMin + 3;
    w.s.ScrollY = IntMax;
    w.s.Speed = 10;
    w.s.RunTicks = IntMax;
    w.s.WalkFrame = IntMax;
    w.s.ActionFrame = IntMax;
    w.s.Jumping = true;
    w.down(VkRight);
    w.down(VkUp);
    w.tick();
    // The ramp count wraps to the lowest value, so the step is 5.
    EXPECT_EQ(w.s.RunTicks, IntMin);
    EXPECT_EQ(w.s.Speed, 5);
    EXPECT_EQ(w.s.PlayerX, IntMin + 2);
    EXPECT_EQ(w.s.PlayerY, IntMax - 3);
    // Screen x wrapped negative (below 150), screen y too (below 100).
    EXPECT_EQ(w.s.ScrollX, IntMin + 13);
    // The scroll uses the 10 that Speed held before this tick, not the new 5, so IntMax + 10 wraps
    // to IntMin + 9.
    EXPECT_EQ(w.s.ScrollY, IntMin + 9);
    // The frame counters wrap too: the jump never reaches its end frame.
    EXPECT_EQ(w.s.ActionFrame, IntMin);
    EXPECT_TRUE(w.s.Jumping);
    EXPECT_EQ(w.s.WalkFrame, IntMin);
}
