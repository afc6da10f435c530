// The logic tick and the frame on any state: the input is a program of
// writes to the state's fields and tables (values near 0, near the 32-bit
// limits or anything), key events, ticks, frames and dialogue lines, applied
// to the sample level after start-up. The platform's errors are what the
// game reports and goes on after; anything else is a fault.
#include "base/platform_error.h"
#include "session/main_form.h"
#include "state_field_lists.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <limits>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

struct Game {
    GameState state;
    TForm1 form{state, [](const std::string&) {}};
    GameState start;
    std::string start_caption;
    FieldLists fields;
    std::int64_t now_us = 0;

    Game() {
        form.show(0);
        start = state;
        start_caption = form.Caption;
        fields = field_lists(state);
    }
};

Game* game = nullptr;

std::int32_t consume_value(FuzzedDataProvider& in) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return in.ConsumeIntegralInRange<std::int32_t>(-20, 20);
    case 1:
        return Max - in.ConsumeIntegralInRange<std::int32_t>(0, 100);
    case 2:
        return Min + in.ConsumeIntegralInRange<std::int32_t>(0, 100);
    default:
        return in.ConsumeIntegral<std::int32_t>();
    }
}

// One entry of a field list, chosen by the input. Callers take it in a
// statement of its own before the value written to it: in `a = b` C++
// evaluates b first, and the seed programs give the field before the value.
template <typename T>
T& pick(FuzzedDataProvider& in, const std::vector<std::pair<std::string, T*>>& list) {
    return *list[in.ConsumeIntegralInRange<std::size_t>(0, list.size() - 1)].second;
}

std::uint16_t consume_key(FuzzedDataProvider& in) {
    constexpr std::uint16_t GameKeys[] = {37, 38, 39, 40, 65, 83, 88, 89};
    if (in.ConsumeBool()) {
        return in.ConsumeIntegral<std::uint16_t>();
    }
    return in.PickValueInArray(GameKeys);
}

// Runs one handler as the form's dispatch does, but lets through everything
// that is not the platform's own error.
template <typename Handler> void run_event(Handler&& h) {
    try {
        h();
    } catch (const PlatformError&) {
    }
}

void tick() {
    run_event([] { game->form.Timer1Timer(); });
}

void frame() {
    game->now_us += 16'667;
    run_event([] { game->form.DXTimer1Timer(game->now_us); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (chdir(TOWNGAME_SOURCE_DIR) != 0) {
        return 1;
    }
    game = new Game;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Game& g = *game;
    g.state = g.start;
    g.form.Caption = g.start_caption;
    FieldLists& f = g.fields;
    for (int op = 0; op < 200 && in.remaining_bytes() > 0; ++op) {
        switch (in.ConsumeIntegralInRange(0, 9)) {
        case 0: {
            std::int32_t& field = pick(in, f.ints);
            field = consume_value(in);
            break;
        }
        case 1: {
            bool& flag = pick(in, f.scalar_flags);
            flag = in.ConsumeBool();
            break;
        }
        case 2: {
            IntTable& t = pick(in, f.tables);
            const int n = in.ConsumeIntegralInRange(IntTable::First, IntTable::Last);
            t[n] = consume_value(in);
            break;
        }
        case 3: {
            FlagTable& t = pick(in, f.flag_tables);
            const int n = in.ConsumeIntegralInRange(FlagTable::First, FlagTable::Last);
            t[n] = in.ConsumeBool();
            break;
        }
        case 4: {
            const std::uint16_t key = consume_key(in);
            run_event([key] { game->form.FormKeyDown(key); });
            break;
        }
        case 5: {
            const std::uint16_t key = consume_key(in);
            run_event([key] { game->form.FormKeyUp(key); });
            break;
        }
        case 6:
            tick();
            break;
        case 7:
            frame();
            break;
        case 8:
            g.state.DialogText = in.ConsumeRandomLengthString(400);
            break;
        default: {
            IntTable& t = pick(in, f.tables);
            const std::int32_t v = consume_value(in);
            for (int n = IntTable::First; n <= IntTable::Last; ++n) {
                t[n] = v;
            }
            break;
        }
        }
    }
    tick();
    frame();
    return 0;
}
