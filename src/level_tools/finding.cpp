// Findings as text.
#include "level_tools/finding.h"

#include "base/cp1252.h"

#include <algorithm>

std::string in_quotes(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown;
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\n') {
            shown += "\\n";
        } else if (b == '\t') {
            shown += "\\t";
        } else if (b < 32 || b == 127) {
            shown += std::string("\\x") + Hex[b >> 4] + Hex[b & 15];
        } else {
            shown += ch;
        }
    }
    return "\"" + cp1252_to_utf8(shown) + "\"";
}

std::string finding_text(std::string_view file, const Finding& f) {
    static constexpr const char* Names[] = {"note", "warning", "error"};
    std::string text(file);
    if (f.line > 0) {
        text += ":" + std::to_string(f.line);
    }
    return text + ": " + Names[static_cast<int>(f.severity)] + ": " + f.message;
}

bool has_errors(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.severity == Severity::error; });
}
