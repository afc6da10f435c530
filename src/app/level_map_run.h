// --map: the whole level the game would read, drawn into one PNG picture.
#pragma once

#include "app/command_line.h"

#include <ostream>

// Returns 0 when the picture is saved, 1 when it is not (too large, or
// the file cannot be written).
int run_level_map(const Options& o, std::ostream& out, std::ostream& err);
