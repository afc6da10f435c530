// The sprite catalogue: which file goes into which image list slot, and the
// start-up steps that set the key colour and load every picture.
#pragma once

#include "engine/form_image_lists.h"

#include <cstdint>
#include <string>
#include <vector>

// The decoded pixels all catalogue pictures may take together: 256 MiB where
// a pixel costs its four bytes and, at worst, six more in its picture's
// drawable runs (one run of twelve bytes for every two pixels). The shipped
// pictures take 3.4 MiB of it; the largest picture a file may hold fits.
constexpr std::int64_t CataloguePixelBudget = (std::int64_t{256} << 20) / 10;

struct CatalogueEntry {
    // "player1", "wald", "gfx" or "Enemy".
    std::string list;
    int slot;
    // As the game writes it: backslashes, Windows-1252 bytes.
    std::string path;
};

// The 240 entries in load order.
const std::vector<CatalogueEntry>& sprite_catalogue();

// Sets the key colour of player1 slots 0 to 88 to white.
void set_catalogue_key_colours(TDXImageList& player1);
// Loads the 240 pictures in load order; the first failure is thrown. A
// picture past CataloguePixelBudget is "Bitmap ist ungültig".
void load_sprite_catalogue(const FormImageLists& lists);
