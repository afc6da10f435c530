// Reading, rewriting and finding the settings file.
#include "app/settings_file.h"

#include "app/xdg_folders.h"
#include "base/message_text.h"
#include "base/text_rules.h"
#include "input/key_names.h"
#include "platform/bounded_file.h"
#include "platform/line_end.h"
#include "platform/make_folders.h"
#include "platform/output_files.h"
#include "platform/user_folders.h"
#include "platform/utf8_path.h"

#include <algorithm>
#include <sstream>

namespace {

// The key of a `key = value` line, or of a commented-out one (`#key = ...`)
// when `commented`; empty when the line is neither.
std::string_view line_key(std::string_view line, bool commented) {
    line = trim(line);
    if (commented) {
        if (!line.starts_with('#')) {
            return {};
        }
        // Only one "#" is taken off, so "##key = 1" yields the key "#key" and is not mistaken for
        // the commented-out line of "key".
        line = trim(line.substr(1));
    } else if (line.starts_with('#') || line.starts_with(';')) {
        return {};
    }
    const std::size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view{} : trim(line.substr(0, eq));
}

// The views point into `text`, which must outlive them. A final line end opens no further line:
// "a\nb\n" and "a\nb" both give "a" and "b", so set_setting looks at `text` itself to tell them
// apart. A "\r" stays at the end of its line.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        lines.push_back(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    }
    return lines;
}

// The comment wrapped into `# ` lines of at most 78 characters.
std::string comment_lines(const std::string& comment) {
    std::string out;
    std::string line = "#";
    std::istringstream words(comment);
    for (std::string word; words >> word;) {
        // The 1 is the space before the word: a line of 70 takes a word of 7 (78 in all) but not
        // one of 8. Sizes are in bytes, and a word is never split, so one of more than 76 bytes
        // makes a longer line.
        if (line.size() + 1 + word.size() > 78) {
            out += line + "\n";
            line = "#";
        }
        line += " " + word;
    }
    return out + line + "\n";
}

std::string setting_line(std::string_view key, std::string_view value) {
    // An empty value is written as "key =", without a space at the end, and is read back as an
    // empty value, not as a line that is no setting.
    return std::string(key) + (value.empty() ? " =" : " = " + std::string(value));
}

// The settings in `text` from the file `source` names: each warning begins
// with the file and the line's number, or with `key_prefix` the setting
// kept under it and the line's key, in the store `source` names.
Settings parse_setting_lines(std::string_view text, const std::string& source,
                             const std::string* key_prefix, std::ostream& warnings) {
    Settings s;
    // A byte-order mark, as some editors write one, is no part of the first
    // key.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    // Blank and comment lines count too, so the number is the one an editor shows.
    int number = 0;
    for (std::string_view raw : split_lines(text)) {
        ++number;
        if (raw.ends_with('\r')) {
            raw.remove_suffix(1);
        }
        const std::string_view line = trim(raw);
        if (line.empty() || line.starts_with('#') || line.starts_with(';')) {
            continue;
        }
        // Without a "=", eq is npos and the whole line becomes the key; `place` can therefore be
        // built before the checks that reject the line.
        const std::size_t eq = line.find('=');
        const std::string_view key = trim(line.substr(0, eq));
        const std::string place =
            "towngame: " +
            (key_prefix ? "the setting " + quoted_for_message(*key_prefix + std::string(key)) +
                              " " + source
                        : path_for_message(source) + ":" + std::to_string(number)) +
            ": ";
        // A NUL would cut the value short where it reaches the system.
        if (line.find('\0') != std::string_view::npos) {
            warnings << place << "a NUL byte in " << quoted_for_message(line) << "; ignored\n";
            continue;
        }
        if (eq == std::string_view::npos) {
            warnings << place << "not a setting (key = value): " << quoted_for_message(line)
                     << "; ignored\n";
            continue;
        }
        const std::string value(trim(line.substr(eq + 1)));
        const SettingRow* row = find_setting(key);
        if (row == nullptr) {
            warnings << place << "unknown setting " << quoted_for_message(key) << "; ignored\n";
            continue;
        }
        // Lines take effect in file order, so of two good lines with the same key the later one
        // wins. set_setting searches from the end for that reason.
        const std::string expected = row->apply(s, value);
        if (!expected.empty()) {
            const std::string fallback = default_value(*row);
            // The default is put back even when an earlier line had set a good value: a good line
            // followed by a bad one for the same key ends at the default, as the warning says.
            row->apply(s, fallback);
            warnings << place << "bad value " << quoted_for_message(value) << " for " << key << " ("
                     << expected << "); using the default " << quoted_for_message(fallback) << "\n";
        }
    }
    return s;
}

} // namespace

Settings parse_settings(std::string_view text, const std::string& file_name,
                        std::ostream& warnings) {
    return parse_setting_lines(text, file_name, nullptr, warnings);
}

Settings parse_kept_settings(std::string_view text, const std::string& key_prefix,
                             const std::string& kept_in, std::ostream& warnings) {
    // `kept_in` goes into the warnings as it stands, while a file name goes through
    // path_for_message.
    return parse_setting_lines(text, kept_in, &key_prefix, warnings);
}

Settings read_settings(const std::filesystem::path& path, std::ostream& warnings) {
    // An ordinary file of a size no settings need; anything else is refused
    // before it is read, so a device or a FIFO can neither fill the memory
    // nor hang the start.
    const FileRead file = read_bounded_file(path, {.cap = MaxSettingsFileBytes});
    // A missing file gets no warning, as a player who has changed nothing may have none.
    if (file.outcome == FileRead::Outcome::Missing) {
        return Settings{};
    }
    if (!file.ok()) {
        warnings << "towngame: cannot read the settings file " << path_for_message(path_utf8(path))
                 << ": " << file.reason() << "; using the defaults\n";
        return Settings{};
    }
    return parse_settings(file.bytes, path_utf8(path), warnings);
}

std::string settings_template() {
    const std::string origin(KeyNamesOrigin);
    std::string text = "# towngame settings. Each setting is shown at its default after a \"#\";\n"
                       "# take the \"#\" away to change it. The game writes here only what the\n"
                       "# player changes in the game (full screen, the window's place).\n"
                       "#\n"
                       "# Keys are " +
                       origin +
                       "key names (Up, A, Space, Return, F12, Keypad 5...), each\n"
                       "# with Ctrl+, Alt+ or Shift+ before it when those must be held; buttons\n"
                       "# are " +
                       origin +
                       "controller button names (a, b, x, y, back, start, leftshoulder,\n"
                       "# rightshoulder, leftstick, rightstick, dpup, dpdown, dpleft, dpright).\n"
                       "# Several are separated by commas; empty means none.\n";
    for (const SettingRow& row : settings_table()) {
        // The "#" stands right before the setting, so the parser skips the line, yet set_setting
        // finds it by its key and can take it over.
        text += "\n" + comment_lines(row.comment) + "#" +
                setting_line(row.key, default_value(row)) + "\n";
    }
    return text;
}

std::string new_settings_file() {
    // The template needs a name here: split_lines returns views into it, and they are read
    // throughout the loop.
    const std::string lines = settings_template();
    std::string text;
    for (std::string_view line : split_lines(lines)) {
        text += line;
        text += NativeLineEnd;
    }
    return text;
}

std::string set_setting(std::string_view text, std::string_view key, std::string_view value) {
    std::vector<std::string_view> lines = split_lines(text);
    const std::string replacement = setting_line(key, value);
    std::optional<std::size_t> at;
    // A live line is preferred to a commented one wherever they stand, and within each pass the
    // last match is taken. With "key = 1", "key = 2" and "#key = 3", the second line is replaced,
    // which is the one the parser lets win.
    for (bool commented : {false, true}) {
        // The test comes before the decrement, so index 0 is still visited. Once `at` is set, both
        // this loop and the second pass stop.
        for (std::size_t i = lines.size(); i-- > 0 && !at;) {
            if (line_key(lines[i], commented) == key) {
                at = i;
            }
        }
    }
    // A line added gets the file's own line end, that of its first line.
    const std::size_t first_end = text.find('\n');
    const std::string_view line_end = first_end == std::string_view::npos ? NativeLineEnd
                                      : first_end > 0 && text[first_end - 1] == '\r'
                                          ? std::string_view("\r\n")
                                          : std::string_view("\n");
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A replaced line keeps the line end it had.
        const std::string piece =
            at == i ? replacement + (lines[i].ends_with('\r') ? "\r" : "") : std::string(lines[i]);
        out += piece;
        // The last line gets a "\n" only if the text ended with one. When a line is to be added,
        // "a = 1" without an end is closed first, or the new setting would run on in the same
        // line; a lone "\r" at its end is completed with "\n".
        if (i + 1 < lines.size() || text.ends_with('\n')) {
            out += '\n';
        } else if (!at) {
            // The last line had no line end: it gets one before the new line.
            out += piece.ends_with('\r') ? std::string_view("\n") : line_end;
        }
    }
    if (!at) {
        out += replacement;
        out += line_end;
    }
    return out;
}

namespace {

// What a save did: what failed, or empty; whether another program held
// the lock.
struct SaveOutcome {
    std::string failure;
    // Set only together with a failure. It marks the one kind that SettingsSaves::attempt may try
    // again.
    bool busy = false;
};

SaveOutcome write_settings(const std::filesystem::path& path,
                           const std::vector<std::pair<std::string, std::string>>& changes,
                           std::chrono::milliseconds lock_patience) {
    // A bare file name has no parent, and there is no folder to make.
    if (path.has_parent_path()) {
        if (const std::string reason = make_folders(path.parent_path()); !reason.empty()) {
            return {"cannot make the folder " + path_for_message(path_utf8(path.parent_path())) +
                    ": " + reason};
        }
    }
    try {
        rewrite_file(
            path, MaxSettingsFileBytes,
            [&changes](const std::optional<std::string>& old_text) {
                // With no file yet, the changes take over the template's commented lines. An
                // existing empty file does not get the template, only the changed settings.
                // Changes are applied in order, so the later of two for one key stands.
                std::string text = old_text.value_or(new_settings_file());
                for (const auto& [key, value] : changes) {
                    text = set_setting(text, key, value);
                }
                return text;
            },
            "settings file", lock_patience);
    } catch (const OutputLockBusy& e) {
        return {e.what(), true};
    } catch (const OutputError& e) {
        return {e.what()};
    }
    return {};
}

} // namespace

std::string save_settings(const std::filesystem::path& path,
                          const std::vector<std::pair<std::string, std::string>>& changes,
                          std::chrono::milliseconds lock_patience) {
    // The busy flag is dropped: a lock still held after `lock_patience` comes back as a failure
    // like the others.
    return write_settings(path, changes, lock_patience).failure;
}

SettingsSaves::SettingsSaves(std::optional<std::filesystem::path> file, std::ostream& errors,
                             std::function<std::int64_t()> clock)
    : file_(std::move(file)), errors_(errors), clock_(std::move(clock)) {}

void SettingsSaves::save(const std::vector<std::pair<std::string, std::string>>& changes) {
    if (!file_ || changes.empty()) {
        return;
    }
    // Must come before the insert: the time runs from the oldest waiting change, and changes that
    // join it do not extend the wait.
    if (waiting_.empty()) {
        waiting_since_us_ = clock_();
    }
    waiting_.insert(waiting_.end(), changes.begin(), changes.end());
    attempt(std::chrono::milliseconds(0), false);
}

// A change put off by a held lock is written only by a further call, so this has to be called
// repeatedly while the game runs; otherwise the change waits for the next save() or finish().
void SettingsSaves::retry() {
    if (!waiting_.empty()) {
        attempt(std::chrono::milliseconds(0), false);
    }
}

void SettingsSaves::finish(const std::vector<std::pair<std::string, std::string>>& changes) {
    if (!file_) {
        return;
    }
    waiting_.insert(waiting_.end(), changes.begin(), changes.end());
    // Changes still waiting are written even when `changes` is empty.
    if (!waiting_.empty()) {
        attempt(SettingsLockPatienceAtClose, true);
    }
}

void SettingsSaves::attempt(std::chrono::milliseconds patience, bool last) {
    const SaveOutcome outcome = write_settings(*file_, waiting_, patience);
    // With a patience of 3000 ms, a held lock keeps the changes waiting up to 2,999,999
    // microseconds; at 3,000,000 they are given up. Failures of other kinds, and the last save,
    // never wait for another try.
    if (outcome.busy && !last &&
        clock_() - waiting_since_us_ <
            std::chrono::duration_cast<std::chrono::microseconds>(SettingsLockPatience).count()) {
        return;
    }
    // Cleared after a failure as well as a success, so a change that failed is not written along
    // with a later one.
    waiting_.clear();
    if (outcome.failure.empty()) {
        return;
    }
    // Stays set for the rest of the run, even if later saves succeed.
    failed_ = true;
    if (outcome.busy) {
        note_ = outcome.failure + "; it holds for this run only";
        report(outcome.failure, last ? "" : "; it holds for this run only");
    } else {
        report(outcome.failure, last ? "" : "; the game plays on");
    }
}

void SettingsSaves::report(const std::string& failure, const char* then) {
    // Compared without the ending `then`, so the same reason is not printed again when only the
    // ending differs.
    if (std::find(reported_.begin(), reported_.end(), failure) == reported_.end()) {
        reported_.push_back(failure);
        errors_ << "towngame: " << failure << then << "\n" << std::flush;
    }
}

std::optional<std::filesystem::path>
default_settings_path(const std::function<const char*(const char*)>& env) {
    // The system's own folder comes first; `env` is consulted only when there is none.
    if (const std::optional<SystemUserFolders> system = system_user_folders()) {
        return system->settings / "towngame" / "towngame.ini";
    }
    const std::optional<std::filesystem::path> config = xdg_config_home(env);
    if (!config) {
        // SettingsSaves given this empty value drops the changes it is handed.
        return std::nullopt;
    }
    return *config / "towngame" / "towngame.ini";
}
