// The small pictures of the level-format page (docs/levels.md): every wald
// and Enemy item a level can select, drawn by the game's own frame code over
// the ground, from the pictures the generator draws.
#pragma once

#include "base/pixel_buffer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

struct DocPicture {
    // The file's name in docs/levels/.
    std::string name;
    PixelBuffer picture;
};

// wald items 0 to 25 as stones of types -10 to 15, Enemy items 1 to 7 as
// enemies of types 1 and 2 at the frames that select them, each on one
// ground tile.
std::vector<DocPicture> level_doc_pictures();

// The page's picture folder below `root`.
std::filesystem::path level_doc_folder(const std::filesystem::path& root);

// Writes them as PNG files; throws PlatformError naming a file that cannot
// be written.
void write_level_doc_pictures(const std::filesystem::path& root);

} // namespace artgen
