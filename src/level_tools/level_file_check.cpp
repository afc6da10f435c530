// Checking a level file or a Tiled map as the game reads it.
#include "level_tools/level_file_check.h"

namespace {

// Words a level's reading as findings: an outcome that leaves the game without a readable level
// becomes one error about the whole file, and the others pass the checker's findings through.
constexpr const char* EmptyLevel = ": the player starts at (0, 0) in an empty level";

} // namespace

std::vector<Finding> level_findings(LevelReading reading) {
    switch (reading.outcome) {
    case LevelReading::Outcome::played:
    case LevelReading::Outcome::no_level:
        break;
    case LevelReading::Outcome::map_unreadable:
        return {{0, Severity::error, reading.reason + EmptyLevel}};
    case LevelReading::Outcome::refused:
        return {
            {0, Severity::error,
             "the game reads the level file as empty, since it is " + reading.reason + EmptyLevel}};
    case LevelReading::Outcome::unreadable:
        return {{0, Severity::error, std::string("the level file cannot be read") + EmptyLevel}};
    }
    // `reading` is this function's own copy, so its findings can be moved out; a member needs the
    // explicit move.
    return std::move(reading.findings);
}

std::vector<Finding> check_level_file(const std::filesystem::path& file) {
    return level_findings(read_given_level(GameFile::given(file)));
}
