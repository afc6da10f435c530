// Time-stamped screenshot names and saving.
#include "session/screenshot_file.h"

#include "base/message_text.h"
#include "codec/png_encoder.h"
#include "platform/clock.h"
#include "platform/make_folders.h"
#include "platform/output_files.h"
#include "platform/utf8_path.h"

#include <cstdio>
#include <ctime>

// Turns a moment into a file name and saves a picture under it. save_screenshot makes the folder,
// tries screenshot_name with rising numbers until a name is free, and passes that path to
// save_png_file. Failures leave as exceptions, so a returned path means the file was written.
ScreenshotTime local_screenshot_time(std::chrono::system_clock::time_point t) {
    // floor rounds towards the past, which keeps the rest between 0 and 999 ms even before the
    // epoch: -0.25 s gives -1 s and 750 ms.
    const auto whole = std::chrono::floor<std::chrono::seconds>(t);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(whole);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t - whole).count();
    const std::tm local = local_calendar_time(seconds);
    // tm counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
    return ScreenshotTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour,        local.tm_min,     local.tm_sec,
                          static_cast<int>(ms)};
}

std::string screenshot_name(const ScreenshotTime& t, int number) {
    char name[96];
    std::snprintf(name, sizeof name, "towngame-%04d%02d%02d-%02d%02d%02d-%03d", t.year, t.month,
                  t.day, t.hour, t.minute, t.second, t.millisecond);
    std::string s = name;
    if (number > 1) {
        s += '-';
        s += std::to_string(number);
    }
    s += ".png";
    return s;
}

void save_png_file(const PixelBuffer& picture, const std::filesystem::path& path) {
    write_whole_file(path, encode_png(picture), "screenshot");
}

std::filesystem::path save_screenshot(const PixelBuffer& picture,
                                      const std::filesystem::path& folder,
                                      const ScreenshotTime& t) {
    // An empty folder joined with a name is the bare name, which would land in the current
    // directory.
    if (folder.empty()) {
        throw OutputError("cannot save a screenshot: the folder the game started in is gone");
    }
    if (const std::string reason = make_folders(folder); !reason.empty()) {
        throw OutputError("cannot make the screenshot folder " +
                          path_for_message(path_utf8(folder)) + ": " + reason);
    }
    std::filesystem::path path;
    for (int number = 1;; ++number) {
        path = folder / screenshot_name(t, number);
        std::error_code ec;
        // When the check itself fails, exists returns false and the loop ends, leaving the write
        // to report the trouble.
        if (!std::filesystem::exists(path, ec)) {
            break;
        }
    }
    save_png_file(picture, path);
    return path;
}
