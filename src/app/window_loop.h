// The windowed game: the form's window and the message loop that feeds a
// GameSession with the window's events and the real clock.
#pragma once

#include "app/input_script.h"
#include "app/output_files.h"
#include "app/session.h"

#include <optional>
#include <vector>

// Runs until the window is closed; returns the process exit code (1 when an
// output failed). `files` are opened once the window is up, and their
// streams join `outputs`. Error boxes of an error that repeats frame after
// frame open once; the repeats are counted on standard error.
int run_window(std::optional<std::vector<InputEvent>> replay, SessionOutputs outputs,
               RunOutputFiles& files);
