// A given level's troubles: the reader's refusal or the checker's findings,
// read as the game reads the file.
#include "level_tools/level_troubles.h"

#include "content/level_file.h"
#include "content/tiled_level.h"
#include "level_tools/level_check.h"

#include <algorithm>
#include <string>

namespace {

LevelTroubles empty_because(std::string reason) {
    return {true, {{0, Severity::error, std::move(reason)}}};
}

LevelTroubles played_with(std::vector<Finding> findings) {
    std::erase_if(findings, [](const Finding& f) { return f.severity == Severity::note; });
    return {false, std::move(findings)};
}

} // namespace

LevelTroubles level_troubles(const GameFile& file) {
    const std::optional<std::filesystem::path> found = file.find();
    if (found && is_tiled_map_file(*found)) {
        try {
            return played_with(check_tiled_level(read_tiled_level_file(*found)));
        } catch (const TiledMapError& e) {
            return empty_because(e.what());
        }
    }
    const TIniFile ini = open_level_file(file);
    if (!ini.refusal().empty()) {
        return empty_because("it is " + ini.refusal());
    }
    if (!ini.found()) {
        return empty_because("the file cannot be read");
    }
    if (std::none_of(ini.lines().begin(), ini.lines().end(),
                     [](const IniLine& l) { return l.kept; })) {
        return empty_because("it is no level file: it has none of the sections [Allg], [Stone], "
                             "[Wall] and [enemy] the game reads");
    }
    return played_with(check_level(ini));
}
