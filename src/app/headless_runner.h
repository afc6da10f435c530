// The headless runner: start-up, ticks, input events, frames on a virtual
// clock, state lines and screenshots, with no window and no video device.
#pragma once

#include "app/command_line.h"
#include "platform/output_files.h"
#include "session/input_script.h"

#include <ostream>
#include <vector>

// Returns the process exit code: 0, 1 when an output failed, 128 + signal
// when SIGTERM or SIGINT ended the run (after the tick at hand, its state
// line whole). Error-box messages go to `err` as "error: <text>", a repeated
// one once with a count; `files` are opened after start-up and closed at
// the end.
int run_headless(const Options& o, std::vector<InputEvent> events, RunOutputFiles& files,
                 std::ostream& err);
