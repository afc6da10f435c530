// Command-line parsing.
#include "app/command_line.h"

#include <charconv>

namespace {

bool parse_count(const std::string& text, std::int64_t& out, std::int64_t min) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty() && out >= min;
}

} // namespace

std::string usage_text() {
    return "usage: towngame [--data-dir DIR] [--input FILE] [--record FILE] [--dump-state FILE|-]\n"
           "       towngame --headless [--ticks N] [--frames-per-tick K] [--input FILE]\n"
           "                [--dump-state FILE|-] [--screenshot T:FILE.png]... [--data-dir DIR]\n"
           "       towngame --help | --version\n";
}

std::string help_text() {
    return usage_text() +
           "\n"
           "Keys: arrows walk, A jumps, S punches; X and Y are test keys (hit points -1, -10).\n"
           "A game controller works too: d-pad or left stick walk, south button jumps, west\n"
           "button punches. F12 saves a screenshot, Alt+Enter toggles full screen.\n";
}

ParsedCommandLine parse_command_line(const std::vector<std::string>& args) {
    ParsedCommandLine r;
    Options& o = r.options;
    bool ticks_given = false;
    bool frames_given = false;
    for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--ticks") {
            if (auto v = value()) {
                ticks_given = true;
                if (!parse_count(*v, o.ticks, 0)) {
                    r.error = "--ticks takes a whole number from 0 up, not \"" + *v + "\"";
                }
            }
        } else if (a == "--frames-per-tick") {
            if (auto v = value()) {
                frames_given = true;
                std::int64_t k = 0;
                if (!parse_count(*v, k, 0) || k > 1000) {
                    r.error =
                        "--frames-per-tick takes a whole number from 0 to 1000, not \"" + *v + "\"";
                }
                o.frames_per_tick = static_cast<int>(k);
            }
        } else if (a == "--input") {
            if (auto v = value()) {
                o.input = *v;
            }
        } else if (a == "--record") {
            if (auto v = value()) {
                o.record = *v;
            }
        } else if (a == "--dump-state") {
            if (auto v = value()) {
                o.dump_state = *v;
            }
        } else if (a == "--data-dir") {
            if (auto v = value()) {
                o.data_dir = *v;
            }
        } else if (a == "--screenshot") {
            if (auto v = value()) {
                const std::size_t colon = v->find(':');
                ScreenshotRequest s{};
                if (colon == std::string::npos || colon + 1 >= v->size() ||
                    !parse_count(v->substr(0, colon), s.tick, 0)) {
                    r.error = "--screenshot takes TICK:FILE.png, not \"" + *v + "\"";
                } else {
                    s.path = v->substr(colon + 1);
                    o.screenshots.push_back(s);
                }
            }
        } else {
            r.error = "unknown argument \"" + a + "\"";
        }
    }
    if (r.error.empty() && !o.headless) {
        if (ticks_given || frames_given || !o.screenshots.empty()) {
            r.error = "--ticks, --frames-per-tick and --screenshot need --headless";
        }
    }
    if (r.error.empty() && o.headless && !o.record.empty()) {
        r.error = "--record records a played session and needs the window (no --headless)";
    }
    return r;
}
