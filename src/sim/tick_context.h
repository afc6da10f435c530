// What the logic tick works on besides the game state: the Enemy image list
// for enemy sizes and the main form's caption.
#pragma once

#include "engine/image_list.h"
#include "state/game_state.h"

#include <string>

struct TickContext {
    GameState& s;
    const TDXImageList& Enemy;
    // Windows-1252 bytes, as the form holds it.
    std::string& Caption;
};
