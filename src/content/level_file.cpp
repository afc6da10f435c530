// The level file.
#include "content/level_file.h"

void load_level_file(const std::string&, GameState&) {}
