// Checking the dialogue line: its encoding and the characters the bitmap
// font has no glyph for.
#pragma once

#include "level_tools/finding.h"
#include "platform/file_lookup.h"

#include <string_view>
#include <vector>

// Findings for the dialogue file's first line, its bytes as the game reads
// them (Windows-1252).
std::vector<Finding> check_dialogue_line(std::string_view line);

// The same for the first line of `file`, read as start-up reads it; a file
// that cannot be read is an error.
std::vector<Finding> check_dialogue_file(const GameFile& file);
