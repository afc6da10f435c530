// The player's folders from the shell's known folders.
#include "platform/user_folders.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace {

std::optional<std::filesystem::path> known_folder(REFKNOWNFOLDERID id) {
    wchar_t* path = nullptr;
    const HRESULT found = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path);
    std::optional<std::filesystem::path> folder;
    if (SUCCEEDED(found) && path != nullptr && *path != L'\0') {
        folder = std::filesystem::path(path);
    }
    CoTaskMemFree(path);
    return folder;
}

} // namespace

std::optional<SystemUserFolders> system_user_folders() {
    SystemUserFolders f;
    const std::optional<std::filesystem::path> settings = known_folder(FOLDERID_RoamingAppData);
    // Without it the settings would land in the current folder: better none.
    if (!settings) {
        return std::nullopt;
    }
    f.settings = *settings;
    f.pictures = known_folder(FOLDERID_Pictures);
    return f;
}
