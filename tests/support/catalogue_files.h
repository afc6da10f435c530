// The 240 picture files of the sprite catalogue written into a test folder,
// each a small picture whose colour tells which entry it is, and the list
// each entry goes to.
#pragma once

#include "content/sprite_catalogue.h"
#include "support/bmp_builder.h"
#include "support/temp_folder.h"

#include <cstddef>
#include <string>

namespace test_files {

// The colour of catalogue entry `index` (never white or black).
inline Color catalogue_colour(std::size_t index) {
    return rgb(static_cast<std::uint8_t>(1 + index % 250), static_cast<std::uint8_t>(index / 250),
               77);
}

// The list of `lists` that a catalogue entry's list name names.
inline TDXImageList& catalogue_list(const FormImageLists& lists, const std::string& name) {
    return name == "player1" ? lists.player1
           : name == "wald"  ? lists.wald
           : name == "gfx"   ? lists.gfx
                             : lists.Enemy;
}

inline void write_catalogue_pictures(const TempFolder& folder) {
    const std::vector<CatalogueEntry>& entries = sprite_catalogue();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        folder.write(entries[i].path,
                     bmp::as_string(bmp::bmp24(PixelBuffer(2, 1, catalogue_colour(i)))));
    }
}

} // namespace test_files
