// The headless runner: start-up, ticks, input events, frames on a virtual
// clock, state lines and screenshots, with no window and no video device.
#pragma once

#include "app/command_line.h"
#include "app/input_script.h"

#include <ostream>
#include <vector>

// Returns the process exit code. Error-box messages go to `err` as
// "error: <text>"; state lines to `dump` when the options ask for them.
int run_headless(const Options& o, const std::vector<InputEvent>& events, std::ostream* dump,
                 std::ostream& err);
