// FormKeyDown and FormKeyUp: held-key flags and the two test keys.
#pragma once

#include "state/game_state.h"

#include <cstdint>

void key_down(GameState& s, std::uint16_t Key);
void key_up(GameState& s, std::uint16_t Key);
