// The level checker: what the game will make of a level file and a dialogue
// line, as findings for the level maker. It asks the game's own reader,
// loader, drawing and obstacle rules, and changes nothing the game does.
#pragma once

#include "platform/ini_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Severity {
    // Legal, but perhaps not what was meant.
    note,
    // The game reads something other than what was written.
    warning,
    // A frame or tick raises, or the file says what can never be meant.
    error,
};

struct Finding {
    // The line the finding is about, from 1; 0 for the file as a whole.
    int line;
    Severity severity;
    // UTF-8.
    std::string message;
};

// Findings for a level file as the reader read it, in line order.
std::vector<Finding> check_level(const TIniFile& ini);

// Findings for the dialogue file's first line, its bytes as the game reads
// them; nothing when the file cannot be opened.
std::vector<Finding> check_dialogue_line(const std::optional<std::string>& line);

// "FILE:LINE: severity: message", or "FILE: severity: message" for line 0.
std::string finding_text(std::string_view file, const Finding& f);

bool has_errors(const std::vector<Finding>& findings);
