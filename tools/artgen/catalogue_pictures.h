// Which drawing each entry of the sprite catalogue gets, by list and slot.
#pragma once

#include "base/pixel_buffer.h"
#include "content/sprite_catalogue.h"

namespace artgen {

// The picture for one catalogue entry. Throws std::invalid_argument for a
// list or slot the generator has no drawing for.
PixelBuffer catalogue_picture(const CatalogueEntry& entry);

} // namespace artgen
