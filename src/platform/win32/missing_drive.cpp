// The drive a path starts from, asked after with GetDriveTypeW.
#include "platform/win32/missing_drive.h"

#include <system_error>

// Rewords a "not found" error by checking the drive letter at the path's root, and passes other
// errors through.
DWORD missing_drive_or(const std::filesystem::path& path, DWORD error) {
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
        return error;
    }
    std::error_code ec;
    // Made absolute first, so that a relative path is judged by the current folder's drive.
    const std::filesystem::path root = std::filesystem::absolute(path, ec).root_path();
    const std::wstring drive = root.root_name().wstring();
    const bool letter = drive.size() == 2 && drive[1] == L':';
    return !ec && letter && GetDriveTypeW(root.c_str()) == DRIVE_NO_ROOT_DIR ? ERROR_INVALID_DRIVE
                                                                             : error;
}
