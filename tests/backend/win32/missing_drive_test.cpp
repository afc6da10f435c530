// A path on a drive that is not there is refused in the system's words for
// a missing drive, not as a file or path not found (nor, as the C++
// library had it, a name too long); a missing folder on a drive that is
// there keeps its own error; a folder named for a device is refused as one.
#include "base/pixel_buffer.h"
#include "platform/make_folders.h"
#include "platform/output_files.h"
#include "platform/utf8_path.h"
#include "platform/win32/missing_drive.h"
#include "platform/win32/windows_text.h"
#include "session/screenshot_file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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

TEST(Win32MissingDrive, IsWhatF12SaysForAScreenshotFolderOnIt) {
    const std::wstring drive = missing_drive();
    if (drive.empty()) {
        GTEST_SKIP() << "every drive letter from Q to Y is in use";
    }
    const std::filesystem::path folder = drive + L"shots";
    try {
        save_screenshot(PixelBuffer(4, 4), folder, ScreenshotTime{2027, 1, 3, 1, 2, 3, 4});
        FAIL() << "saved on a drive that is not there";
    } catch (const OutputError& e) {
        EXPECT_EQ(std::string(e.what()), "cannot make the screenshot folder " + path_utf8(folder) +
                                             ": " + system_reason(ERROR_INVALID_DRIVE));
    }
}

// A folder named for a device is refused as one, where Windows would say
// that the folder is there already.
TEST(Win32DeviceFolder, IsNamedAsADevice) {
    const std::pair<const char*, const char*> cases[] = {
        {"aux", "cannot make the screenshot folder aux: AUX is a name Windows keeps for a device"},
        {"shots\\com1", "cannot make the screenshot folder shots\\com1: COM1 is a name Windows "
                        "keeps for a device"},
    };
    for (const auto& [folder, message] : cases) {
        try {
            save_screenshot(PixelBuffer(4, 4), folder, ScreenshotTime{2027, 1, 3, 1, 2, 3, 4});
            ADD_FAILURE() << "saved into " << folder;
        } catch (const OutputError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}
