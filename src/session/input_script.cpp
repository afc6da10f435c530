// Input file parsing and formatting.
#include "session/input_script.h"

#include "base/message_text.h"
#include "base/parse_number.h"
#include "platform/bounded_file.h"
#include "platform/utf8_path.h"

#include <algorithm>
#include <sstream>

namespace {

// A whole number written without a sign.
template <typename T> std::optional<T> unsigned_number(const std::string& word) {
    // Testing the character instead of the parsed value also refuses "-0".
    if (!word.empty() && word[0] == '-') {
        return std::nullopt;
    }
    return parse_whole_number<T>(word);
}

// The next line without its line feed; false at the end of the input.
bool next_line(std::istream& in, std::string& line, long long number, const std::string& name) {
    line.clear();
    // The true argument stops the sentry from skipping leading whitespace, which would swallow
    // empty lines and put the line numbers out.
    std::istream::sentry ok(in, true);
    if (!ok) {
        return false;
    }
    std::streambuf& buf = *in.rdbuf();
    for (;;) {
        const int ch = buf.sbumpc();
        if (ch == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a line feed still counts; the end-of-file bit just set makes the
            // next call's sentry fail and ends the reading.
            return !line.empty();
        }
        if (ch == '\n') {
            return true;
        }
        // Tested before the byte is added, so a line of exactly 4096 bytes passes and the next
        // byte throws. A carriage return counts as one of them.
        if (line.size() == MaxInputLineBytes) {
            throw InputFileError(path_for_message(name) + ":" + std::to_string(number) +
                                 ": the line is longer than " + std::to_string(MaxInputLineBytes) +
                                 " bytes");
        }
        line += static_cast<char>(ch);
    }
}

} // namespace

std::vector<InputEvent> parse_input(std::istream& in, const std::string& name,
                                    std::size_t expected_events) {
    std::vector<InputEvent> events;
    events.reserve(expected_events);
    std::string line;
    long long number = 0;
    std::int64_t last_tick = 0;
    // The number is raised only after a line is read, so an over-long line has to be reported as
    // number + 1.
    while (next_line(in, line, number + 1, name)) {
        ++number;
        // A byte-order mark some editors put first, as the settings file
        // skips it.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) {
            // Left in place, the mark would become part of the first word and spoil its tick or
            // its '#'.
            line.erase(0, 3);
        }
        // A carriage return is whitespace to the word split anyway; removing it keeps it out of
        // the line quoted in errors.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream words(line);
        std::string t, action, vk, extra;
        // Words that are absent stay empty. A '#' starts a comment only in the first word, so a
        // note after the key lands in extra and is refused.
        words >> t >> action >> vk >> extra;
        if (t.empty() || t[0] == '#') {
            continue;
        }
        // Throws on every call, so the dereferences after the checks below are reached only with a
        // value present.
        auto fail = [&](const std::string& why) {
            throw InputFileError(path_for_message(name) + ":" + std::to_string(number) + ": " +
                                 why + ": " + quoted_for_message(line));
        };
        InputEvent e{};
        const std::optional<std::int64_t> tick = unsigned_number<std::int64_t>(t);
        if (!tick) {
            fail("the tick is not a whole number from 0 up");
        }
        e.tick = *tick;
        if (action == "down") {
            e.down = true;
        } else if (action != "up") {
            fail("expected \"down\" or \"up\" after the tick");
        }
        const std::optional<unsigned> key = unsigned_number<unsigned>(vk);
        // The range is checked before narrowing to 16 bits, where 65536 would turn into 0.
        if (!key || *key > 0xFFFF) {
            fail("the key is not a virtual-key code from 0 to 65535");
        }
        e.key = static_cast<std::uint16_t>(*key);
        if (!extra.empty()) {
            fail("unexpected text after the key code");
        }
        // Equal ticks are accepted and keep their file order: 5, 5, 7 passes, while 5, 4 fails.
        if (e.tick < last_tick) {
            fail("ticks must not decrease (the line before has tick " + std::to_string(last_tick) +
                 ")");
        }
        last_tick = e.tick;
        events.push_back(e);
    }
    if (in.bad()) {
        throw InputFileError("cannot read the input file: " + path_for_message(name) +
                             ": reading failed");
    }
    return events;
}

std::vector<InputEvent> read_input_file(const std::string& path) {
    FileRead file = read_bounded_file(
        utf8_path(path),
        ReadLimits{.cap = MaxInputFileBytes, .stop_bytes = {}, .streams_allowed = true});
    if (!file.ok()) {
        throw InputFileError("cannot read the input file: " + path_for_message(path) + ": " +
                             file.reason());
    }
    // At most one event a line.
    const auto lines =
        static_cast<std::size_t>(std::count(file.bytes.begin(), file.bytes.end(), '\n') + 1);
    // The line count has to be taken before this move gives the bytes away.
    std::istringstream in(std::move(file.bytes));
    return parse_input(in, path, lines);
}

// Tick 12 with key 65 pressed gives "12 down 65", which parse_input reads back as an equal event.
std::string format_input_event(const InputEvent& e) {
    return std::to_string(e.tick) + (e.down ? " down " : " up ") + std::to_string(e.key);
}
