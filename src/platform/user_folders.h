// The player's own folders where the system has a way of its own to name
// them: on Windows the roaming application data (%APPDATA%) and the Pictures
// known folder. Elsewhere there is none, and the app follows the XDG
// variables instead (app/xdg_folders.h).
#pragma once

#include <filesystem>
#include <optional>

struct SystemUserFolders {
    // Where programs keep their settings, one folder each.
    std::filesystem::path settings;
    // The player's pictures; none when the system names none.
    std::optional<std::filesystem::path> pictures;
};

// None where the XDG variables say.
std::optional<SystemUserFolders> system_user_folders();
