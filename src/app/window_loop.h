// The windowed game: the form's window, the message loop with Timer1's
// ticks, key events, and frames while the window has the focus.
#pragma once

#include "app/command_line.h"
#include "app/input_script.h"

#include <vector>

// Runs until the window is closed; returns the process exit code.
int run_window(const Options& o, const std::vector<InputEvent>& replay);
