// File-system paths to and from UTF-8 text. On Linux a path's bytes are its
// UTF-8 name as they stand; on Windows a path is UTF-16 and a narrow string
// would be read in the ANSI code page, so names go through char8_t.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

std::filesystem::path utf8_path(std::string_view utf8);
std::string path_utf8(const std::filesystem::path& path);
