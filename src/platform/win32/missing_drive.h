// The true cause of a path that is not found: Windows answers "file not
// found" or "path not found" for a drive that is not there at all, where
// its own words for that are "the system cannot find the drive specified".
#pragma once

#include <filesystem>

#include <windows.h>

// ERROR_INVALID_DRIVE where `error` is a "not found" of `path` and the
// drive letter `path` starts from names no drive; else `error`.
DWORD missing_drive_or(const std::filesystem::path& path, DWORD error);
