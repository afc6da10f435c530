// The default screenshot folder from the XDG folders.
#include "app/screenshot_folder.h"

#include "app/xdg_folders.h"
#include "base/text_rules.h"
#include "platform/user_folders.h"

#include <fstream>
#include <sstream>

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
        if (line.size() < 2 || line.front() != '"' || line.back() != '"') {
            continue;
        }
        std::string_view value = line.substr(1, line.size() - 2);
        std::string path;
        if (value.starts_with("$HOME")) {
            value.remove_prefix(5);
            if (!value.empty() && value.front() != '/') {
                continue;
            }
            path = home + std::string(value);
        } else if (value.starts_with('/')) {
            path = value;
        } else {
            continue;
        }
        const std::filesystem::path p = std::filesystem::path(path).lexically_normal();
        found = p;
        if (!home.empty() && (p == std::filesystem::path(home).lexically_normal() ||
                              p == (std::filesystem::path(home) / "").lexically_normal())) {
            found.reset();
        }
    }
    return found;
}

std::optional<std::filesystem::path>
default_screenshot_folder(const std::function<const char*(const char*)>& env) {
    if (const std::optional<SystemUserFolders> system = system_user_folders()) {
        if (!system->pictures) {
            return std::nullopt;
        }
        return *system->pictures / "towngame";
    }
    const char* home_env = env("HOME");
    const std::string home = home_env != nullptr ? home_env : "";
    // With a home, both XDG folders are there.
    const std::optional<std::filesystem::path> config = xdg_config_home(env);
    const std::optional<std::filesystem::path> data = xdg_data_home(env);
    if (home.empty() || !config || !data) {
        return std::nullopt;
    }
    std::ifstream in(*config / "user-dirs.dirs", std::ios::binary);
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        if (const auto pictures = pictures_dir_from_user_dirs(text.str(), home)) {
            return *pictures / "towngame";
        }
    }
    return *data / "towngame" / "screenshots";
}
