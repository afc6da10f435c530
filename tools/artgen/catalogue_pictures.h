// Which drawing each entry of the sprite catalogue gets, by list and slot.
#pragma once

#include "content/sprite_catalogue.h"
#include "platform/pixel_buffer.h"

// The picture for one catalogue entry. Throws std::invalid_argument for a
// list or slot the generator has no drawing for.
PixelBuffer catalogue_picture(const CatalogueEntry& entry);
