// Level checking: the lines as the reader took them, then the level as the
// load filled it, in line order.
#include "level_tools/level_check.h"

#include "base/cp1252.h"
#include "content/level_file.h"
#include "level_tools/line_check.h"
#include "level_tools/slot_check.h"
#include "level_tools/slot_mentions.h"

#include <algorithm>
#include <string>

// Joins the separate checks of a level into one list. For a level file, check_lines goes first
// because it fills `kept`, which check_slots needs along with the loaded state; the stable sort
// then leaves findings on the same line in the order they were made. A Tiled map has no key lines,
// so its slot findings get an empty KeyLines and have their slot names exchanged for the map's
// labels.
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

namespace {

// `message` with each "stone 3", "wall 7" or "enemy 1" of the level's slot
// findings named as the map names that object.
std::string with_map_names(const std::string& message, const TiledLevel& level) {
    std::string named;
    std::size_t done = 0;
    // `done` is the end of the last mention copied, so the mentions must come in ascending order
    // without overlap. In "stone 3 hides wall 7" the first is replaced and `done` becomes 7; the
    // text from 7 to 14 is copied, then the second is replaced.
    for (const SlotMention& m : slot_mentions(message)) {
        const auto object =
            std::find_if(level.objects.begin(), level.objects.end(), [&](const LevelObject& o) {
                return tiled_type_name(o.kind) == m.kind && std::to_string(o.slot) == m.number;
            });
        named += message.substr(done, m.position - done);
        // A mention that matches no object of the map keeps its own words.
        named +=
            object == level.objects.end() ? message.substr(m.position, m.length) : object->label;
        done = m.position + m.length;
    }
    return named + message.substr(done);
}

// The level file keys the map's objects give, as a level file written from
// the map would give them: every value of every object. Their line is 1, so
// that the slot check judges them as given keys.
KeyLines keys_of(const TiledLevel& level) {
    KeyLines kept;
    for (const LevelObject& o : level.objects) {
        const std::string section = cp1252_upper(level_section_name(o.kind));
        for (const auto& value : o.values) {
            kept[{section, std::string(1, value.first) + std::to_string(o.slot)}] = 1;
        }
    }
    return kept;
}

} // namespace

Finding finding_of(const TiledIssue& issue) {
    // The cast below goes by number, so these stop the build if the two enums ever drift apart.
    static_assert(static_cast<int>(TiledIssue::Severity::note) == static_cast<int>(Severity::note));
    static_assert(static_cast<int>(TiledIssue::Severity::warning) ==
                  static_cast<int>(Severity::warning));
    static_assert(static_cast<int>(TiledIssue::Severity::error) ==
                  static_cast<int>(Severity::error));
    return {0, static_cast<Severity>(issue.severity), issue.message};
}

std::vector<Finding> check_tiled_level(const TiledLevel& level) {
    std::vector<Finding> findings;
    for (const TiledIssue& issue : level.issues) {
        findings.push_back(finding_of(issue));
    }
    GameState s;
    load_level(level, s);
    for (Finding f : check_slots(s, keys_of(level))) {
        f.line = 0;
        f.message = with_map_names(f.message, level);
        findings.push_back(std::move(f));
    }
    return findings;
}
