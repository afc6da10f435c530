// Level checking: the lines as the reader took them, then the level as the
// load filled it, in line order.
#include "level_tools/level_check.h"

#include "content/level_file.h"
#include "level_tools/line_check.h"
#include "level_tools/slot_check.h"

#include <algorithm>

std::vector<Finding> check_level(const TIniFile& ini) {
    KeyLines kept;
    std::vector<Finding> findings = check_lines(ini, kept);
    GameState s;
    load_level(ini, s);
    const std::vector<Finding> slots = check_slots(s, kept);
    findings.insert(findings.end(), slots.begin(), slots.end());
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return findings;
}

std::vector<Finding> check_tiled_level(const TiledLevel& level) {
    std::vector<Finding> findings;
    for (const TiledIssue& issue : level.issues) {
        static_assert(static_cast<int>(TiledIssue::Severity::error) ==
                      static_cast<int>(Severity::error));
        findings.push_back({0, static_cast<Severity>(issue.severity), issue.message});
    }
    GameState s;
    load_level(level, s);
    const std::vector<Finding> slots = check_slots(s, KeyLines{});
    findings.insert(findings.end(), slots.begin(), slots.end());
    return findings;
}
