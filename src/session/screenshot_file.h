// Screenshot files: the back surface saved as PNG under a time-stamped name
// (towngame-20261222-013501-123.png), never overwriting an earlier one.
#pragma once

#include "base/pixel_buffer.h"

#include <chrono>
#include <filesystem>
#include <string>

struct ScreenshotTime {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    int millisecond;
};

ScreenshotTime local_screenshot_time(std::chrono::system_clock::time_point t);

// The name for time `t`; a `number` above 1 is added before ".png"
// ("...-123-2.png") for further shots within the same millisecond.
std::string screenshot_name(const ScreenshotTime& t, int number);

// Saves `picture` as the PNG file `path`, written under a temporary name and
// renamed when complete. Throws OutputError (or PlatformError when it cannot
// be encoded).
void save_png_file(const PixelBuffer& picture, const std::filesystem::path& path);

// Saves `picture` under the first name for `t` that is free in `folder`
// (made when it is not there) and returns the path written. Throws as
// save_png_file, and OutputError for an empty `folder` (the one the game
// started in is gone) or one that cannot be made.
std::filesystem::path save_screenshot(const PixelBuffer& picture,
                                      const std::filesystem::path& folder, const ScreenshotTime& t);
