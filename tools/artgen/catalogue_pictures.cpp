// Slot numbers to drawings, following the families of the catalogue: the
// player's four direction blocks, the town's numbered series, the HUD and
// dialogue pieces and the glyphs, whose characters come from the game's own
// glyph table so that a picture always shows the character it stands for.
#include "catalogue_pictures.h"

#include "enemy_pictures.h"
#include "hud_pictures.h"
#include "pixel_font.h"
#include "player_pictures.h"
#include "render/glyph_table.h"
#include "town_pictures.h"

#include <array>
#include <stdexcept>
#include <string>

namespace artgen {

namespace {

[[noreturn]] void no_drawing(const CatalogueEntry& e) {
    throw std::invalid_argument("artgen: no drawing for " + e.list + " slot " +
                                std::to_string(e.slot));
}

PixelBuffer player1_picture(int slot) {
    for (const PlayerFamily& f : PlayerFamilies) {
        const int k = slot - f.first_slot;
        if (k >= 0 && k < 4 * f.frames) {
            return player_picture(f.name,
                                  PlayerDirectionDigits[static_cast<std::size_t>(k / f.frames)],
                                  k % f.frames + 1);
        }
    }
    throw std::invalid_argument("artgen: no player1 picture in slot " + std::to_string(slot));
}

PixelBuffer wald_picture(int slot) {
    if (slot == WaldShadow) {
        return shadow_picture();
    }
    if (slot == WaldGround) {
        return ground_picture();
    }
    if (slot < WaldFirstStone) {
        return half_tile_picture(slot - WaldFirstHalfTile + 1);
    }
    if (slot < WaldFirstBreakableStone) {
        return stone_picture(slot - WaldFirstStone + 1);
    }
    if (slot < WaldFirstWall) {
        return breakable_stone_picture(slot - WaldFirstBreakableStone + 1);
    }
    return brick_picture(slot - WaldFirstWall + 1);
}

// The character byte whose glyph gfx `slot` holds: the glyph table's own
// entry, or for the pictures no table entry selects, the German letters
// (lower case in version 0, capital in version 1) and sharp s.
std::uint8_t glyph_byte(int slot) {
    for (int b = 0; b < 256; ++b) {
        if (glyph_item(static_cast<std::uint8_t>(b)) == slot) {
            return static_cast<std::uint8_t>(b);
        }
    }
    constexpr std::array<std::uint8_t, 7> German = {0xE4, 0xC4, 0xF6, 0xD6, 0xFC, 0xDC, 0xDF};
    if (slot >= 112 && slot <= 118) {
        return German[static_cast<std::size_t>(slot - 112)];
    }
    throw std::invalid_argument("artgen: gfx slot " + std::to_string(slot) + " is no glyph");
}

PixelBuffer gfx_picture(int slot) {
    if (slot <= 13) {
        return number_picture(slot);
    }
    switch (slot) {
    case 14:
        return hud_picture();
    case 15:
        return dialog_frame_picture("oben");
    case 16:
        return dialog_frame_picture("mitte");
    case 17:
        return dialog_frame_picture("unten");
    default:
        return glyph_picture(glyph_byte(slot));
    }
}

PixelBuffer enemy_picture(int slot) {
    return slot == 7 ? beetle_picture() : bobba_picture(slot);
}

} // namespace

PixelBuffer catalogue_picture(const CatalogueEntry& e) {
    if (e.slot < 0) {
        no_drawing(e);
    }
    if (e.list == "player1" && e.slot >= 1) {
        return player1_picture(e.slot);
    }
    if (e.list == "wald" && e.slot < WaldSlots) {
        return wald_picture(e.slot);
    }
    if (e.list == "gfx" && e.slot <= 118) {
        return gfx_picture(e.slot);
    }
    if (e.list == "Enemy" && e.slot >= 1 && e.slot <= 7) {
        return enemy_picture(e.slot);
    }
    no_drawing(e);
}

} // namespace artgen
