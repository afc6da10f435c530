// The main form's four image lists, passed together to the loaders and the
// frame that address pictures by list and slot; and what the lists hold:
// their sizes and which slots each family of pictures takes. The catalogue,
// the frame, the art generator and the tests all take these from here.
#pragma once

#include "engine/image_list.h"

#include <array>

struct FormImageLists {
    // The player: the front view, then walk, jump, stand and punch frames.
    TDXImageList& player1;
    // The town: shadow, ground tile, half tiles, stones and walls.
    TDXImageList& wald;
    // HUD digits and frame, dialogue box pieces and the bitmap font's glyphs.
    TDXImageList& gfx;
    // Enemy sprites, addressed by enemy type and animation frame.
    TDXImageList& Enemy;
};

// How many slots each list has.
inline constexpr int Player1Slots = 89;
inline constexpr int WaldSlots = 26;
inline constexpr int GfxSlots = 123;
inline constexpr int EnemySlots = 12;

// A family of player1 pictures: four blocks of `frames` slots from
// `first_slot`, one block per direction in the order up, right, down, left
// (the order of the Facing codes). `name` is its picture folder.
struct PlayerFamily {
    const char* name;
    int first_slot;
    int frames;
};

inline constexpr PlayerFamily PlayerWalk{"walk", 1, 8};
inline constexpr PlayerFamily PlayerJump{"jump", 33, 7};
inline constexpr PlayerFamily PlayerStand{"stand", 61, 1};
inline constexpr PlayerFamily PlayerPunch{"punch", 65, 6};
inline constexpr std::array<PlayerFamily, 4> PlayerFamilies{PlayerWalk, PlayerJump, PlayerStand,
                                                            PlayerPunch};
// The four directions of a family's blocks, as the keypad digits that the
// picture files are named with.
inline constexpr std::array<int, 4> PlayerDirectionDigits{8, 6, 2, 4};

// wald, slot by slot: the shadow, the ground tile, the nine half tiles, the
// stone pictures of stone types 1 to 6 (two plain, four stages of the
// breakable stone), the nine wall pictures.
inline constexpr int WaldShadow = 0;
inline constexpr int WaldGround = 1;
inline constexpr int WaldFirstHalfTile = 2;
inline constexpr int WaldHalfTiles = 9;
inline constexpr int WaldFirstStone = WaldFirstHalfTile + WaldHalfTiles;
inline constexpr int WaldPlainStones = 2;
inline constexpr int WaldFirstBreakableStone = WaldFirstStone + WaldPlainStones;
inline constexpr int WaldBreakableStones = 4;
inline constexpr int WaldFirstWall = WaldFirstBreakableStone + WaldBreakableStones;
inline constexpr int WaldWalls = 9;

static_assert(PlayerPunch.first_slot + 4 * PlayerPunch.frames == Player1Slots,
              "the player's families fill player1 after its front view");
static_assert(WaldFirstWall + WaldWalls == WaldSlots, "the wall pictures end the wald list");
