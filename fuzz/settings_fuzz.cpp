// Any bytes as the settings file: the reader warns in short lines of
// printable text naming the file, every value it keeps writes back to
// itself, a changed line is read back as set, and each key name of a value
// (or the near name it suggests) reads back through the bindings parser.
#include "app/settings.h"
#include "app/settings_file.h"
#include "input/key_bindings.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

// Each warning is one line that names the file and holds no control byte.
void check_warnings(const std::string& warnings) {
    std::size_t start = 0;
    while (start < warnings.size()) {
        const std::size_t end = warnings.find('\n', start);
        check(end != std::string::npos);
        const std::string_view line(warnings.data() + start, end - start);
        check(line.starts_with("towngame: fuzz.ini:"));
        check(line.size() < 1024);
        for (char ch : line) {
            const auto b = static_cast<unsigned char>(ch);
            check(b >= 0x20 && b != 0x7F);
        }
        start = end + 1;
    }
}

void check_key_names(std::string_view text) {
    // Each comma-separated item, as a key list splits it.
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        if (const std::optional<KeyChord> c = parse_key_chord(item)) {
            check(parse_key_chord(key_chord_name(*c)) == c);
        } else if (const std::string near = nearest_key_chord_name(item); !near.empty()) {
            check(parse_key_chord(near).has_value());
        }
        start = comma + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::ostringstream warnings;
    const Settings s = parse_settings(text, "fuzz.ini", warnings);
    check_warnings(warnings.str());
    double_binding_warnings(s.bindings);
    for (const SettingRow& row : settings_table()) {
        const std::string value = row.format(s);
        Settings again;
        check(row.apply(again, value).empty());
        check(row.format(again) == value);
    }
    // One setting, picked by the input, set and read back.
    const auto table = settings_table();
    const SettingRow& row = table[size % table.size()];
    const std::string value = row.format(Settings{});
    std::ostringstream ignored;
    check(row.format(parse_settings(set_setting(text, row.key, value), "fuzz.ini", ignored)) ==
          value);
    check_key_names(text.substr(0, 256));
    return 0;
}
