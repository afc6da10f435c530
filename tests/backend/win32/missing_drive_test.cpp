// A path on a drive that is not there is refused in the system's words for
// a missing drive, not as a file or path not found; a missing folder on a
// drive that is there keeps its own error.
#include "platform/make_folders.h"
#include "platform/win32/missing_drive.h"
#include "platform/win32/windows_text.h"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace {

// The first drive letter from Q on that names no drive.
std::wstring missing_drive() {
    const DWORD drives = GetLogicalDrives();
    for (wchar_t letter = L'Q'; letter <= L'Y'; ++letter) {
        if ((drives & (1u << (letter - L'A'))) == 0) {
            return std::wstring(1, letter) + L":\\";
        }
    }
    return {};
}

} // namespace

TEST(Win32MissingDrive, IsNamedAsAMissingDrive) {
    const std::wstring drive = missing_drive();
    if (drive.empty()) {
        GTEST_SKIP() << "every drive letter from Q to Y is in use";
    }
    EXPECT_EQ(make_folders(drive + L"shots\\sub"), system_reason(ERROR_INVALID_DRIVE));
    EXPECT_EQ(missing_drive_or(drive + L"map.png", ERROR_PATH_NOT_FOUND), ERROR_INVALID_DRIVE);
    EXPECT_EQ(missing_drive_or(drive + L"map.png", ERROR_FILE_NOT_FOUND), ERROR_INVALID_DRIVE);
    EXPECT_EQ(missing_drive_or(drive + L"map.png", ERROR_ACCESS_DENIED), ERROR_ACCESS_DENIED);
    EXPECT_EQ(missing_drive_or(L"C:\\no-such-folder\\map.png", ERROR_PATH_NOT_FOUND),
              ERROR_PATH_NOT_FOUND);
}
