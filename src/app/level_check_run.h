// --check-level: the level checker's findings printed in the compiler
// convention, for a named level file or the files the game would read.
#pragma once

#include "app/command_line.h"

#include <filesystem>
#include <ostream>

// Files are named relative to `user_folder`, where the user started the
// game, when they lie below it. Returns 0 without errors, 1 with errors, 2
// when the named file cannot be read.
int run_level_check(const Options& o, const std::filesystem::path& user_folder, std::ostream& out,
                    std::ostream& err);
