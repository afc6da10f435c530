// Folders through CreateDirectoryW from the innermost one that is missing
// outwards, so that the error is the one of the first part that is not
// there (a drive, a share, a folder), in FormatMessage's words.
#include "platform/make_folders.h"

#include "platform/output_primitives.h"
#include "platform/win32/missing_drive.h"
#include "platform/win32/windows_text.h"

#include <windows.h>

namespace fs = std::filesystem;

namespace {

bool is_folder(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Makes the one folder `path`; the system error, or 0 when it is there.
DWORD make_one(const fs::path& path) {
    if (CreateDirectoryW(path.c_str(), nullptr) != 0) {
        return 0;
    }
    const DWORD error = GetLastError();
    // There already; a drive's root answers "access denied".
    if ((error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED) && is_folder(path)) {
        return 0;
    }
    return error;
}

DWORD make_folder(const fs::path& path) {
    const DWORD error = make_one(path);
    const fs::path parent = path.parent_path();
    if (error != ERROR_PATH_NOT_FOUND || parent.empty() || parent == path) {
        return error;
    }
    if (const DWORD above = make_folder(parent); above != 0) {
        return above;
    }
    return make_one(path);
}

} // namespace

std::string make_folders(const fs::path& path) {
    // A device's name is taken by the device, and Windows would answer that
    // the folder is there already.
    if (const std::string device = reserved_device(path); !device.empty()) {
        return device + " is a name Windows keeps for a device";
    }
    const DWORD error = missing_drive_or(path, make_folder(path));
    return error == 0 ? std::string() : system_reason(error);
}
