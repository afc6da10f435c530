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
