// Findings as text.
#include "level_tools/finding.h"

#include "base/cp1252.h"
#include "base/message_text.h"

#include <algorithm>

// Turns findings and the text they quote into output, converting Windows-1252 to UTF-8 before
// quoting so that messages hold one encoding throughout.
std::string in_quotes(std::string_view text) {
    return quoted_for_message(cp1252_to_utf8(text));
}

std::string finding_text(std::string_view file, const Finding& f) {
    static constexpr const char* Names[] = {"note", "warning", "error"};
    std::string text(file);
    if (f.line > 0) {
        text += ":" + std::to_string(f.line);
    }
    // The severity is the index into Names, whose order must therefore follow the enum's: note 0,
    // warning 1, error 2.
    return text + ": " + Names[static_cast<int>(f.severity)] + ": " + f.message;
}

bool has_errors(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.severity == Severity::error; });
}
