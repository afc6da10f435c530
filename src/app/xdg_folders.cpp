// The XDG base folders from the environment.
#include "app/xdg_folders.h"

namespace {

// Tries the named variable first and then a folder below HOME, giving no path when neither serves;
// the two public functions differ only in the variable and default they pass in.
std::optional<std::filesystem::path> base_folder(const std::function<const char*(const char*)>& env,
                                                 const char* variable, const char* below_home) {
    // A relative or empty value fails is_absolute, so XDG_DATA_HOME=data falls through to HOME.
    if (const char* set = env(variable);
        set != nullptr && std::filesystem::path(set).is_absolute()) {
        return std::filesystem::path(set);
    }
    if (const char* home = env("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / below_home;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::filesystem::path>
xdg_config_home(const std::function<const char*(const char*)>& env) {
    return base_folder(env, "XDG_CONFIG_HOME", ".config");
}

std::optional<std::filesystem::path>
xdg_data_home(const std::function<const char*(const char*)>& env) {
    return base_folder(env, "XDG_DATA_HOME", ".local/share");
}
