// The overlay's lines for a chosen level.
#include "app/chosen_level.h"

#include "base/message_text.h"
#include "level_tools/level_file_check.h"
#include "platform/utf8_path.h"

#include <algorithm>

// Turns a level file's findings into short overlay text and folds long lines to a given width.
// Findings that are not errors are dropped, yet errors past the shown limit are still counted for
// the closing line: five errors give two findings and "and 3 more errors".
std::vector<std::string> chosen_level_lines(const std::filesystem::path& file) {
    const std::string name = path_for_message(path_utf8(file.filename()));
    std::vector<std::string> lines;
    std::size_t errors = 0;
    for (const Finding& f : check_level_file(file)) {
        if (f.severity != Severity::error) {
            continue;
        }
        if (++errors <= MostShownErrors) {
            lines.push_back(finding_text(name, f));
        }
    }
    if (errors > MostShownErrors) {
        const std::size_t more = errors - MostShownErrors;
        lines.push_back("and " + std::to_string(more) +
                        (more == 1 ? " more error" : " more errors") + ": towngame --check-level " +
                        name + " lists them");
    }
    return lines;
}

// Folds each input line separately, cutting it at single spaces; an empty line still gives one
// empty output line.
std::vector<std::string> overlay_wrapped(const std::vector<std::string>& lines,
                                         std::size_t columns) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        std::string now;
        std::size_t start = 0;
        while (start <= line.size()) {
            const std::size_t end = std::min(line.find(' ', start), line.size());
            const std::string word = line.substr(start, end - start);
            // The 1 is the joining space: with 100 columns, 94 bytes plus a 5-byte word fit
            // exactly, a 6-byte word starts a new line.
            if (!now.empty() && now.size() + 1 + word.size() > columns) {
                out.push_back(now);
                now = "  ";
            }
            now += (now.empty() || now == "  " ? "" : " ") + word;
            start = end + 1;
        }
        out.push_back(now);
    }
    return out;
}
