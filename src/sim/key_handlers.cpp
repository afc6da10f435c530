// Key handlers.
#include "sim/key_handlers.h"

void key_down(GameState&, std::uint16_t) {}
void key_up(GameState&, std::uint16_t) {}
