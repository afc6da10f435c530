// The dialogue line.
#include "content/dialogue_line.h"

void load_dialogue_line(const std::string&, GameState&, std::string&) {}
