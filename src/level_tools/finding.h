// A level checker's finding: the line it is about, how serious it is and
// what it says; and its one-line form in the compiler convention.
#pragma once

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
    // UTF-8, one line.
    std::string message;
};

// "FILE:LINE: severity: message", or "FILE: severity: message" for line 0.
std::string finding_text(std::string_view file, const Finding& f);

bool has_errors(const std::vector<Finding>& findings);

// Windows-1252 `text` in double quotes, as UTF-8, with control characters
// written as escapes so that a finding stays on one line, shortened as
// every quoted outside text is (base/message_text.h).
std::string in_quotes(std::string_view text);
