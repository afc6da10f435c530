// The default screenshot folder from the XDG folders.
#include "app/screenshot_folder.h"

#include "app/xdg_folders.h"
#include "base/message_text.h"
#include "base/text_rules.h"
#include "platform/bounded_file.h"
#include "platform/user_folders.h"

#include <cstdint>

namespace {

// The value of a `"..."` in the shell's double quotes as user-dirs.dirs
// writes it: a backslash takes the next `"`, `$`, `` ` `` or `\` as it is,
// and the value may begin with $HOME, which is replaced by `home`. None
// when it is not one such quoted word, or uses any other expansion.
std::optional<std::string> shell_value(std::string_view quoted, const std::string& home) {
    if (quoted.size() < 2 || quoted.front() != '"') {
        return std::nullopt;
    }
    quoted.remove_prefix(1);
    std::string value;
    constexpr std::string_view Home = "$HOME";
    if (quoted.starts_with(Home) && (quoted.size() == Home.size() || quoted[Home.size()] == '/' ||
                                     quoted[Home.size()] == '"')) {
        if (home.empty()) {
            return std::nullopt;
        }
        value = home;
        quoted.remove_prefix(Home.size());
    }
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        const char c = quoted[i];
        if (c == '"') {
            // Only the end of the line may follow the closing quote.
            return trim(quoted.substr(i + 1)).empty() ? std::optional(value) : std::nullopt;
        }
        if (c == '$' || c == '`') {
            return std::nullopt;
        }
        if (c == '\\' && i + 1 < quoted.size() &&
            std::string_view("\"$`\\").find(quoted[i + 1]) != std::string_view::npos) {
            ++i;
        }
        value += quoted[i];
    }
    return std::nullopt;
}

// user-dirs.dirs is a few short lines; a larger file is refused.
constexpr std::uintmax_t MaxUserDirsBytes = 1 << 20;

} // namespace

std::optional<std::filesystem::path> pictures_dir_from_user_dirs(std::string_view text,
                                                                 const std::string& home) {
    std::optional<std::filesystem::path> found;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        constexpr std::string_view Key = "XDG_PICTURES_DIR=";
        if (!line.starts_with(Key)) {
            continue;
        }
        line.remove_prefix(Key.size());
        const std::optional<std::string> value = shell_value(line, home);
        if (!value || !std::filesystem::path(*value).is_absolute()) {
            continue;
        }
        const std::filesystem::path p = std::filesystem::path(*value).lexically_normal();
        found = p;
        if (!home.empty() && (p == std::filesystem::path(home).lexically_normal() ||
                              p == (std::filesystem::path(home) / "").lexically_normal())) {
            found.reset();
        }
    }
    return found;
}

std::optional<std::filesystem::path>
default_screenshot_folder(const std::function<const char*(const char*)>& env,
                          std::ostream* warnings) {
    if (const std::optional<SystemUserFolders> system = system_user_folders()) {
        if (!system->pictures) {
            return std::nullopt;
        }
        return *system->pictures / "towngame";
    }
    const char* home_env = env("HOME");
    const std::string home = home_env != nullptr ? home_env : "";
    if (const std::optional<std::filesystem::path> config = xdg_config_home(env)) {
        // Only an ordinary file of a sane size is read.
        const std::filesystem::path user_dirs = *config / "user-dirs.dirs";
        const FileRead file = read_bounded_file(user_dirs, {.cap = MaxUserDirsBytes});
        if (!file.ok() && file.outcome != FileRead::Outcome::Missing && warnings != nullptr) {
            *warnings << "towngame: cannot read " << path_for_message(user_dirs.string()) << ": "
                      << file.reason() << "; its pictures folder is not used\n";
        }
        if (file.ok()) {
            if (const auto pictures = pictures_dir_from_user_dirs(file.bytes, home)) {
                return *pictures / "towngame";
            }
        }
    }
    if (const std::optional<std::filesystem::path> data = xdg_data_home(env)) {
        return *data / "towngame" / "screenshots";
    }
    return std::nullopt;
}
