// The window's live reload (--watch): whether the level and dialogue files
// can be started from as they are now on disk, and the overlay line that
// says what happened.
#pragma once

#include "content/content_files.h"

#include <string>

// What keeps `files` from starting a level as they are now: the level file
// (ini file or Tiled map) or the dialogue file missing or unreadable.
// Empty when both can be read.
std::string reload_problem(const ContentFiles& files);

// "reloaded test.ini", or "not reloaded: <problem>".
std::string reload_line(const ContentFiles& files, const std::string& problem);
