// The windowed game: the form's window and the message loop that feeds a
// GameSession with the window's events and the real clock.
#pragma once

#include "app/input_script.h"
#include "app/session.h"
#include "content/content_files.h"

#include <optional>
#include <vector>

// Runs until the window is closed; returns the process exit code.
int run_window(const ContentFiles& files, std::optional<std::vector<InputEvent>> replay,
               const SessionOutputs& outputs);
