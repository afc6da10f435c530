// The settings file: `key = value` lines, `#` comments. Read at start, with
// a one-line warning for each bad line and its default kept; written only
// when the player changes something, keeping every other line as it was.
#pragma once

#include "app/settings.h"
#include "platform/clock.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A settings file past this size is refused.
constexpr std::uintmax_t MaxSettingsFileBytes = 1 << 20;

// The settings in `text`, read from the file called `file_name`.
Settings parse_settings(std::string_view text, const std::string& file_name,
                        std::ostream& warnings);
// The same for settings kept one by one rather than in a file (the page's
// localStorage, its `key = value` lines made of them), each under
// `key_prefix` and its key in the store `kept_in` names: a warning names
// the setting it is about ("the setting "towngame.key_jump" in the page's
// localStorage"), not a line number the player never sees.
Settings parse_kept_settings(std::string_view text, const std::string& key_prefix,
                             const std::string& kept_in, std::ostream& warnings);
// The settings in the file at `path`; a missing file is all defaults, and
// one that is not an ordinary file, larger than MaxSettingsFileBytes or
// unreadable gives one warning and the defaults.
Settings read_settings(const std::filesystem::path& path, std::ostream& warnings);

// The file a player starts from: every setting commented out at its
// default, after its comment.
std::string settings_template();
// The text a new settings file gets: the template with this system's line
// ends.
std::string new_settings_file();
// `text` with `key` set to `value`: its line replaced (or its commented
// default line taken over, or a line added at the end, with the file's own
// line end); nothing else changes, a replaced line keeps its line end.
std::string set_setting(std::string_view text, std::string_view key, std::string_view value);

// How long a save waits for the lock of the settings file's folder while
// another program holds it: in play, across the window's loop, so that the
// window stays live; once it has closed, at most the second figure.
constexpr std::chrono::milliseconds SettingsLockPatience{3000};
constexpr std::chrono::milliseconds SettingsLockPatienceAtClose{500};

// Writes the changes into the file at `path` (the template when there is
// none yet), creating its folder, as rewrite_file writes: links followed,
// only to an ordinary file, the file read afresh under a lock (waited for
// at most `lock_patience`) so that concurrent saves lose nothing. Returns
// what failed and why, or an empty string.
std::string save_settings(const std::filesystem::path& path,
                          const std::vector<std::pair<std::string, std::string>>& changes,
                          std::chrono::milliseconds lock_patience = SettingsLockPatience);

// The saves of one run into its settings file (none with --no-settings):
// each reason a save failed reported once on `errors`, and a failure kept
// for the run's exit status. A change whose lock another program holds
// waits, kept for this run, and is tried again by retry() until
// SettingsLockPatience has passed on `clock` (microseconds); then it is
// given up, said on `errors` and in note().
class SettingsSaves {
  public:
    SettingsSaves(std::optional<std::filesystem::path> file, std::ostream& errors,
                  std::function<std::int64_t()> clock = monotonic_us);
    void save(const std::vector<std::pair<std::string, std::string>>& changes);
    // Tries the waiting changes again; never waits itself.
    void retry();
    // The last save of the run: the waiting changes and `changes`, the lock
    // waited for at most SettingsLockPatienceAtClose.
    void finish(const std::vector<std::pair<std::string, std::string>>& changes);
    // A line for the player about the change last given up, once; else
    // empty.
    std::string take_note() { return std::exchange(note_, {}); }
    bool failed() const { return failed_; }

  private:
    void attempt(std::chrono::milliseconds patience, bool last);
    void report(const std::string& failure, const char* then);

    std::optional<std::filesystem::path> file_;
    std::ostream& errors_;
    std::function<std::int64_t()> clock_;
    std::vector<std::pair<std::string, std::string>> waiting_;
    std::int64_t waiting_since_us_ = 0;
    std::vector<std::string> reported_;
    std::string note_;
    bool failed_ = false;
};

// $XDG_CONFIG_HOME/towngame/towngame.ini, or ~/.config/... when that is
// unset or not absolute; none without a home. `env` reads the environment.
// On Windows, %APPDATA%\towngame\towngame.ini.
std::optional<std::filesystem::path>
default_settings_path(const std::function<const char*(const char*)>& env);
