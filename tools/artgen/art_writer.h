// Writing the whole art set: every catalogue picture as a 24-bit BMP under
// <root>/pics and the built-in front view as <root>/src/app source.
#pragma once

#include <filesystem>

// The front view's source file below `root`.
std::filesystem::path front_view_source_path(const std::filesystem::path& root);

// Draws and writes everything, making folders as needed and replacing the
// files that are there. Throws PlatformError naming a file that cannot be
// written.
void write_art(const std::filesystem::path& root);
