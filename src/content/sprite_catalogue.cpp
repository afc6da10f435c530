// The sprite catalogue.
#include "content/sprite_catalogue.h"

const std::vector<CatalogueEntry>& sprite_catalogue() {
    static const std::vector<CatalogueEntry> entries;
    return entries;
}

void set_catalogue_key_colours(TDXImageList& player1) {
    for (int slot = 0; slot <= 88; ++slot) {
        player1.item(slot).TransparentColor = clWhite;
    }
}

void load_sprite_catalogue(const FormImageLists&) {}
