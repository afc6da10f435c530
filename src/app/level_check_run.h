// --check-level: the level checker's findings printed in the compiler
// convention, for a named level file or the files the game would read.
#pragma once

#include "app/command_line.h"

#include <ostream>

// Returns 0 without errors, 1 with errors, 2 when the named file cannot be
// read.
int run_level_check(const Options& o, std::ostream& out, std::ostream& err);
