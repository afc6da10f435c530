// The overlay's lines for a chosen level.
#include "app/chosen_level.h"

#include "base/message_text.h"
#include "level_tools/level_file_check.h"
#include "platform/utf8_path.h"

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
