// Checking the dialogue line: its encoding and the characters the bitmap
// font has no glyph for.
#pragma once

#include "levels/finding.h"

#include <optional>
#include <string>
#include <vector>

// Findings for the dialogue file's first line, its bytes as the game reads
// them; nothing when the file cannot be opened.
std::vector<Finding> check_dialogue_line(const std::optional<std::string>& line);
