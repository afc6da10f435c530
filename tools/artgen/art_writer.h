// Writing the whole art set: every catalogue picture as a 24-bit BMP under
// <root>/pics, the built-in front view and the window's icon as source, the
// application icon as PNG in each hicolor size under <root>/dist/icons, and
// the level-format page's pictures under <root>/docs/levels.
#pragma once

#include <filesystem>

namespace artgen {

// The front view's source file below `root`.
std::filesystem::path front_view_source_path(const std::filesystem::path& root);
// The window's icon as source, below `root`.
std::filesystem::path window_icon_source_path(const std::filesystem::path& root);

// The icon of `size` pixels below `root`.
std::filesystem::path icon_path(const std::filesystem::path& root, int size);

// Draws and writes everything, making folders as needed and replacing the
// files that are there, each written under a temporary name and renamed
// when complete. Throws PlatformError naming a folder that cannot be made,
// OutputError naming a file that cannot be written.
void write_art(const std::filesystem::path& root);

} // namespace artgen
