// Checking a level file or a Tiled map by its path.
#include "level_tools/level_file_check.h"

#include "content/level_file.h"
#include "content/tiled_level.h"
#include "level_tools/level_check.h"

namespace {

constexpr const char* EmptyLevel = ": the player starts at (0, 0) in an empty level";

} // namespace

std::vector<Finding> check_level_file(const std::filesystem::path& file) {
    if (is_tiled_map_file(file)) {
        try {
            return check_tiled_level(read_tiled_level_file(file));
        } catch (const TiledMapError& e) {
            return {{0, Severity::error, std::string(e.what()) + EmptyLevel}};
        }
    }
    const TIniFile ini = open_level_file(GameFile::given(file));
    if (!ini.refusal().empty()) {
        return {
            {0, Severity::error,
             "the game reads the level file as empty, since it is " + ini.refusal() + EmptyLevel}};
    }
    if (!ini.found()) {
        return {{0, Severity::error, std::string("the level file cannot be read") + EmptyLevel}};
    }
    return check_level(ini);
}
