// A million logic ticks of random keys (fixed seed), with a frame every
// thousand, on the sample level and on a hostile one: no crash, no sanitizer
// report, only the platform's own errors, the tick's invariants kept, and
// memory flat between 100,000 and 1,000,000 ticks: the heap in use, and the
// resident size where no sanitizer holds freed blocks back.
#include "base/platform_error.h"
#include "session/main_form.h"
#include "state/virtual_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime's allocator interface (GCC ships no header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

constexpr long Ticks = 1'000'000;
constexpr long EarlyTicks = 100'000;
constexpr long TicksPerFrame = 1'000;
// Growth allowed between the early and the final reading: resident size
// (page-granular, the allocator's own caches), and heap in use.
constexpr long long MemoryMarginBytes = 16LL << 20;
constexpr long long HeapMarginBytes = 1LL << 20;

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed blocks in quarantine, so the resident size
// grows with every freed error message until the quarantine is full.
constexpr bool ResidentSizeIsFlatWhenHeapIs = false;
long long heap_in_use() {
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
}
#else
constexpr bool ResidentSizeIsFlatWhenHeapIs = true;
long long heap_in_use() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks + m.hblkhd);
}
#endif

long long resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The keys the game knows, and three it ignores.
constexpr std::uint16_t Keys[] = {VkLeft, VkUp, VkRight, VkDown, VkA, VkS, VkX, VkY, 0, 13, 65535};

struct SoakResult {
    long platform_errors = 0;
    long frames_drawn = 0;
    long long resident_early = 0;
    long long resident_final = 0;
    long long heap_early = 0;
    long long heap_final = 0;
};

void expect_memory_flat(const SoakResult& r) {
    EXPECT_LT(r.heap_final - r.heap_early, HeapMarginBytes)
        << "heap in use grew from " << r.heap_early << " to " << r.heap_final;
    if (ResidentSizeIsFlatWhenHeapIs) {
        EXPECT_LT(r.resident_final - r.resident_early, MemoryMarginBytes)
            << "resident memory grew from " << r.resident_early << " to " << r.resident_final;
    }
}

// Ranges every tick leaves, whatever the level and the keys; a tick that a
// platform error ended after the standing-on-stone test keeps them too.
void expect_tick_invariants(const GameState& s, long tick) {
    const bool ok = s.MoveDir >= 0 && s.MoveDir <= 9 && s.Facing >= 1 && s.Facing <= 4 &&
                    s.AnimMode >= 1 && s.AnimMode <= 4 && s.EnemyFrame >= 1 && s.EnemyFrame <= 5 &&
                    s.ActionFrame >= 0 && s.ActionFrame <= 6 && (s.Speed == 5 || s.Speed == 10) &&
                    (s.OnStone == 0 || s.OnStone == 1) && s.OnStoneIndex >= 0 &&
                    s.OnStoneIndex <= 100 &&
                    (s.AnimMode != 1 || (s.WalkFrame >= 1 && s.WalkFrame <= 7));
    ASSERT_TRUE(ok) << "after tick " << tick << ": MoveDir " << s.MoveDir << ", Facing " << s.Facing
                    << ", AnimMode " << s.AnimMode << ", EnemyFrame " << s.EnemyFrame
                    << ", ActionFrame " << s.ActionFrame << ", Speed " << s.Speed << ", OnStone "
                    << s.OnStone << ", OnStoneIndex " << s.OnStoneIndex << ", WalkFrame "
                    << s.WalkFrame;
}

// Runs a handler as the form does, counting the platform's errors and
// failing on any other exception.
void run_event(SoakResult& r, const std::function<void()>& h) {
    try {
        h();
    } catch (const PlatformError&) {
        ++r.platform_errors;
    } catch (const std::exception& e) {
        FAIL() << "not a platform error: " << e.what();
    }
}

SoakResult soak(GameState& state, TForm1& form, std::uint32_t seed) {
    SoakResult r;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pick_key(0, std::size(Keys) - 1);
    std::uniform_int_distribution<int> events(0, 3);
    for (long t = 1; t <= Ticks; ++t) {
        run_event(r, [&] { form.Timer1Timer(); });
        expect_tick_invariants(state, t);
        if (::testing::Test::HasFatalFailure()) {
            return r;
        }
        for (int e = events(rng); e > 0; --e) {
            const std::uint16_t key = Keys[pick_key(rng)];
            if (rng() % 2 == 0) {
                run_event(r, [&] { form.FormKeyDown(key); });
            } else {
                run_event(r, [&] { form.FormKeyUp(key); });
            }
        }
        if (t % TicksPerFrame == 0) {
            const long long flips = form.DXDraw1.flip_count();
            run_event(r, [&] { form.DXTimer1Timer(t * 100'000); });
            r.frames_drawn += form.DXDraw1.flip_count() - flips;
        }
        if (t == EarlyTicks) {
            r.resident_early = resident_bytes();
            r.heap_early = heap_in_use();
        }
    }
    r.resident_final = resident_bytes();
    r.heap_final = heap_in_use();
    return r;
}

struct StartedForm {
    GameState state;
    std::string start_error;
    TForm1 form{state, [this](const std::string& m) { start_error += m; }};
    StartedForm() { form.show(0); }
};

// Level values outside every range the Parts give, and positions at the
// 32-bit limits where each step wraps.
void make_hostile_level(GameState& s) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    const std::int32_t huge[] = {Max, Min, Max - 20, Min + 20, Max / 39, Min / 39 - 1, 0, -1};
    const std::int32_t stone_types[] = {99, -11, 16, 7, 2, 5, 3, Min};
    const std::int32_t wall_codes[] = {12, -1, 10, Max, 5, 8, 1, 3};
    const std::int32_t wall_pictures[] = {-17, 10, 0, Max, 9, 1, -16, Min};
    // Enemy 1 keeps a type inside the list so that contact and chase run.
    const std::int32_t enemy_types[] = {12, 1, 2, -1, Max, 0, 11, Min};
    for (int n = 1; n <= 60; ++n) {
        const int k = n % 8;
        s.StoneX[n] = huge[k];
        s.StoneY[n] = huge[(k + 1) % 8];
        s.StoneT[n] = stone_types[k];
        s.WallX[n] = huge[(k + 2) % 8];
        s.WallY[n] = huge[(k + 3) % 8];
        s.WallT[n] = wall_codes[k];
        s.WallG[n] = wall_pictures[k];
        s.EnemyX[n] = huge[(k + 4) % 8];
        s.EnemyY[n] = huge[(k + 5) % 8];
        s.EnemyT[n] = enemy_types[k];
        s.EnemyE[n] = n % 3 == 0 ? Min : 1 + n;
        s.EnemyS[n] = huge[(k + 6) % 8];
    }
    s.PlayerX = Max - 3;
    s.PlayerY = Min + 3;
    s.ScrollX = Min;
    s.ScrollY = Max;
    s.Health = Min + 5;
    s.DialogText = std::string("\x01\x7f\x80\xff\r\x1a", 6) + std::string(200, '\xe4');
}

TEST(Soak, SampleLevelMillionTicksOfRandomKeys) {
    StartedForm g;
    ASSERT_EQ(g.start_error, "") << "the sample level must start cleanly from the repository root";
    const SoakResult r = soak(g.state, g.form, 20240611u);
    EXPECT_EQ(r.platform_errors, 0);
    EXPECT_EQ(r.frames_drawn, Ticks / TicksPerFrame);
    for (int n = 61; n <= 100; ++n) {
        ASSERT_EQ(g.state.StoneT[n], 0) << "slot " << n;
        ASSERT_EQ(g.state.WallT[n], 0) << "slot " << n;
        ASSERT_EQ(g.state.EnemyE[n], 0) << "slot " << n;
    }
    expect_memory_flat(r);
}

TEST(Soak, HostileLevelMillionTicksOfRandomKeys) {
    StartedForm g;
    make_hostile_level(g.state);
    const SoakResult r = soak(g.state, g.form, 777u);
    // Enemy types outside the Enemy list are looked up on every tick and in
    // every frame, so the platform reports errors; the game goes on.
    EXPECT_GT(r.platform_errors, 0);
    expect_memory_flat(r);
}

} // namespace
