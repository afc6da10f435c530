// Checking the files before a reload, so that a broken save keeps the last
// good level: read as the start-up will read them.
#include "session/level_reload.h"

#include "base/message_text.h"
#include "content/level_file.h"
#include "content/tiled_level.h"
#include "platform/utf8_path.h"

#include <filesystem>
#include <optional>

namespace {

// Runs a chain of checks that stops at the first failure and hands back a sentence to show, where
// an empty string means that both files passed. The level is checked before the dialogue file, so
// when both are missing the level is the one named. The same string then picks between the two
// overlay lines.
std::string file_name(const GameFile& file) {
    const std::optional<std::filesystem::path> found = file.find();
    return path_for_message(found ? path_utf8(found->filename()) : file.name());
}

} // namespace

std::string reload_problem(const ContentFiles& files) {
    const std::optional<std::filesystem::path> level = files.level.find();
    if (!level) {
        return "the level file " + path_for_message(files.level.name()) + " is not there";
    }
    if (is_tiled_map_file(*level)) {
        try {
            // Parsed only for the errors it raises; the result is dropped. A TiledMapError becomes
            // the returned text, while any other exception passes to the caller.
            read_tiled_level_file(*level);
        } catch (const TiledMapError& e) {
            return e.what();
        }
    } else {
        const TIniFile ini = open_level_file(files.level);
        // Asked before found(), so that a stated reason wins over the general "cannot read".
        if (!ini.refusal().empty()) {
            return "the level file " + path_for_message(files.level.name()) + " is " +
                   ini.refusal();
        }
        if (!ini.found()) {
            return "cannot read the level file " + path_for_message(files.level.name());
        }
    }
    const std::optional<std::filesystem::path> dialogue = files.dialogue.find();
    if (!dialogue) {
        return "the dialogue file " + path_for_message(files.dialogue.name()) + " is not there";
    }
    std::error_code ec;
    // With an error code this returns false instead of throwing, so a file that vanishes after
    // find() ends here too.
    if (!std::filesystem::is_regular_file(*dialogue, ec)) {
        return "the dialogue file " + path_for_message(files.dialogue.name()) +
               " is no ordinary file";
    }
    return {};
}

std::string reload_line(const ContentFiles& files, const std::string& problem) {
    return problem.empty() ? "reloaded " + file_name(files.level) : "not reloaded: " + problem;
}
