// The frame: world layers, HUD, dialogue box and canvas phase in order, then
// the flip. A picture number outside its list ends the frame where it occurs,
// before the canvas is taken and without a flip.
#include "render/frame.h"

#include "render/canvas_texts.h"
#include "render/dialogue_box.h"
#include "render/hud.h"
#include "render/player_shadow.h"
#include "render/player_sprite.h"
#include "render/slot_objects.h"
#include "render/world_ground.h"

void render_frame(GameState& s, const FrameSources& f) {
    PixelBuffer& surface = f.DXDraw1.surface();
    draw_ground(s, f.lists.wald, surface);
    draw_slot_objects(s, f.lists.wald, f.lists.Enemy, surface);
    draw_player_shadow(s, f.lists.wald, surface);
    draw_player(s, f.lists.player1, surface);
    draw_hud(s, f.lists.gfx, surface);
    draw_dialogue_box(s, f.lists.gfx, surface);
    if (f.Clean != nullptr) {
        f.Clean->surface() = surface;
        draw_canvas_texts(s, *f.Clean, f.FrameRate, false);
    }
    draw_canvas_texts(s, f.DXDraw1.canvas(), f.FrameRate, true);
    f.DXDraw1.flip();
}
