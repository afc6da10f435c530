// A given level read as the game reads the file, and its troubles: the
// reader's refusal or the checker's findings.
#include "level_tools/level_troubles.h"

#include "content/level_file.h"
#include "content/tiled_level.h"
#include "level_tools/level_check.h"

#include <algorithm>

namespace {

// Sorts a given level into an outcome, then words that outcome for the player. read_given_level
// picks the map reader or the level file reader and runs the checker on what was read;
// level_troubles turns the result into a single reason or into the findings without their notes.
LevelTroubles empty_because(std::string reason) {
    return {true, {{0, Severity::error, std::move(reason)}}};
}

LevelTroubles played_with(std::vector<Finding> findings) {
    std::erase_if(findings, [](const Finding& f) { return f.severity == Severity::note; });
    return {false, std::move(findings)};
}

} // namespace

LevelReading read_given_level(const GameFile& file) {
    using enum LevelReading::Outcome;
    const std::optional<std::filesystem::path> found = file.find();
    // A path that was not found skips the map reader and goes on to the level file reader,
    // whatever its extension.
    if (found && is_tiled_map_file(*found)) {
        try {
            return {played, {}, check_tiled_level(read_tiled_level_file(*found))};
        } catch (const TiledMapError& e) {
            return {map_unreadable, e.what(), {}};
        }
    }
    const TIniFile ini = open_level_file(file);
    // Asked before found(), so that a refused file keeps its reason.
    if (!ini.refusal().empty()) {
        return {refused, ini.refusal(), {}};
    }
    if (!ini.found()) {
        return {unreadable, {}, {}};
    }
    // One kept line makes the file a level; a file without one is still checked, and its findings
    // travel with no_level.
    const bool kept_any = std::any_of(ini.lines().begin(), ini.lines().end(),
                                      [](const IniLine& l) { return l.kept; });
    return {kept_any ? played : no_level, {}, check_level(ini)};
}

LevelTroubles level_troubles(const GameFile& file) {
    LevelReading reading = read_given_level(file);
    switch (reading.outcome) {
    case LevelReading::Outcome::played:
        break;
    case LevelReading::Outcome::no_level:
        return empty_because("it is no level file: it has none of the sections [Allg], [Stone], "
                             "[Wall] and [enemy] the game reads");
    case LevelReading::Outcome::map_unreadable:
        return empty_because(std::move(reading.reason));
    case LevelReading::Outcome::refused:
        return empty_because("it is " + reading.reason);
    case LevelReading::Outcome::unreadable:
        return empty_because("the file cannot be read");
    }
    return played_with(std::move(reading.findings));
}
