// A small world for the simulation tests: a game state with the creation
// handler's start values, an Enemy list whose items get pictures of chosen
// sizes, the form's caption, and helpers to place obstacles and enemies and
// to press keys and run ticks.
#pragma once

#include "engine/form_image_lists.h"
#include "engine/image_list.h"
#include "sim/key_handlers.h"
#include "sim/logic_tick.h"
#include "state/game_codes.h"
#include "state/game_state.h"
#include "state/virtual_keys.h"
#include "support/level_slots.h"

#include <cstdint>
#include <string>

namespace sim_world {

struct World {
    GameState s;
    TDXImageList Enemy{"Enemy", EnemySlots};
    std::string Caption = "dialogue";

    World() {
        s.Facing = FacingRight;
        s.Health = 150;
        s.HealthMax = 200;
        s.SecondBar = 87;
        s.SecondBarMax = 123;
    }

    // Gives Enemy item `type` a w x h picture.
    void enemy_type(int type, int w, int h) { Enemy.item(type).load_picture(PixelBuffer(w, h)); }

    void stone(int slot, std::int32_t col, std::int32_t row, std::int32_t type) {
        level_slots::stone(s, slot, col, row, type);
    }
    void wall(int slot, std::int32_t col, std::int32_t row, std::int32_t code) {
        level_slots::wall(s, slot, col, row, code);
    }
    void enemy(int slot, std::int32_t x, std::int32_t y, std::int32_t type, std::int32_t hp,
               std::int32_t step = 0) {
        level_slots::enemy(s, slot, x, y, type, hp, step);
    }

    void down(std::uint16_t key) { key_down(s, key); }
    void up(std::uint16_t key) { key_up(s, key); }
    void tick() { run_logic_tick(TickContext{s, Enemy, Caption}); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            tick();
        }
    }
};

} // namespace sim_world
