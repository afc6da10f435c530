// A scene for the frame tests: a game state, the drawing control and the four
// image lists, with solid test pictures whose colour tells list and slot apart.
#pragma once

#include "engine/dxdraw.h"
#include "engine/form_image_lists.h"
#include "engine/image_list.h"
#include "render/frame.h"
#include "state/game_state.h"

#include <cstdint>

namespace render_scene {

enum ListId { Player1 = 1, Wald = 2, Gfx = 3, EnemyList = 4 };

// A colour unique to (list, slot): never white (the key), black or red.
constexpr Color item_color(ListId list, int slot) {
    return rgb(static_cast<std::uint8_t>(list * 40), static_cast<std::uint8_t>(slot), 99);
}

// A colour the scene paints nothing with, for "nothing was drawn here".
constexpr Color Untouched = clBlack;

struct Scene {
    GameState s;
    TDXDraw DXDraw1;
    TDXImageList player1{"player1", Player1Slots};
    TDXImageList wald{"wald", WaldSlots};
    TDXImageList gfx{"gfx", GfxSlots};
    TDXImageList Enemy{"Enemy", EnemySlots};

    Scene() {
        DXDraw1.bind(player1);
        DXDraw1.bind(wald);
        DXDraw1.bind(gfx);
        DXDraw1.bind(Enemy);
    }

    TDXImageList& list(ListId id) {
        switch (id) {
        case Player1:
            return player1;
        case Wald:
            return wald;
        case Gfx:
            return gfx;
        case EnemyList:
            break;
        }
        return Enemy;
    }

    // Gives the item a solid w x h picture in its own colour.
    void picture(ListId id, int slot, int w, int h) {
        list(id).item(slot).load_picture(PixelBuffer(w, h, item_color(id, slot)));
    }

    // The same for a whole range of slots.
    void pictures(ListId id, int first, int last, int w, int h) {
        for (int slot = first; slot <= last; ++slot) {
            picture(id, slot, w, h);
        }
    }

    // The form's first showing: black surface, drawable pictures.
    void show() { DXDraw1.initialize(); }

    void frame(std::int32_t frame_rate = 0) {
        const FormImageLists lists{player1, wald, gfx, Enemy};
        render_frame(s, FrameSources{DXDraw1, lists, frame_rate});
    }

    Color at(int x, int y) const { return DXDraw1.surface().pixel(x, y); }
};

} // namespace render_scene
