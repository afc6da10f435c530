// The level check's run: which files, their names in the findings, the
// exit code.
#include "app/level_check_run.h"

#include "base/message_text.h"
#include "level_tools/dialogue_check.h"
#include "level_tools/level_file_check.h"
#include "platform/utf8_path.h"

#include <filesystem>
#include <system_error>

namespace {

// The name editors can open from where the user stands: relative to that
// folder when the file lies below it, else absolute.
std::string shown_name(const std::filesystem::path& path,
                       const std::filesystem::path& user_folder) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // Works on the text of the paths alone, so the file need not exist. From "/games/town",
    // "/games/town/maps/a" becomes "maps/a", while "/games/b" becomes "../b" and is shown
    // absolute.
    const std::filesystem::path relative = absolute.lexically_relative(user_folder);
    // The first part of the path is compared, not its first characters, so a file called "..a" in
    // the folder keeps its relative name. The test for empty must come before begin() is read.
    if (ec || relative.empty() || *relative.begin() == "..") {
        return path_utf8(absolute);
    }
    return path_utf8(relative);
}

std::string file_label(const GameFile& file, const std::filesystem::path& user_folder) {
    const std::optional<std::filesystem::path> found = file.find();
    // A file that was not found still needs a label, as the finding that it is missing is printed
    // under it.
    return shown_name(found ? *found : exact_game_path(file.name()), user_folder);
}

void print(std::ostream& out, const std::string& label, const std::vector<Finding>& findings) {
    for (const Finding& f : findings) {
        out << finding_text(path_for_message(label), f) << '\n';
    }
}

} // namespace

int run_level_check(const Options& o, const std::filesystem::path& user_folder, std::ostream& out,
                    std::ostream& err) {
    if (!o.check_level_file.empty()) {
        const std::filesystem::path file = utf8_path(o.check_level_file);
        std::error_code ec;
        // The file type is tested before reading, so a folder or a FIFO is never opened as a
        // level. With `ec`, a failed test counts as false instead of throwing.
        std::optional<LevelReading> reading =
            std::filesystem::is_regular_file(file, ec)
                ? std::optional(read_given_level(GameFile::given(file)))
                : std::nullopt;
        if (!reading || reading->outcome == LevelReading::Outcome::unreadable) {
            err << "towngame: cannot read the level file " << path_for_message(o.check_level_file)
                << '\n';
            return 2;
        }
        const std::vector<Finding> findings = level_findings(std::move(*reading));
        print(out, shown_name(file, user_folder), findings);
        return has_errors(findings) ? 1 : 0;
    }
    const ContentFiles files = content_files_of(o);
    LevelReading reading = read_given_level(files.level);
    std::vector<Finding> level;
    if (reading.outcome != LevelReading::Outcome::unreadable) {
        // Here, unlike for a file given by name, an unreadable or missing level does not end the
        // run with 2: it becomes a finding, and the dialogue is still checked.
        level = level_findings(std::move(reading));
    } else if (files.level.find()) {
        level.push_back({0, Severity::warning,
                         "the level file cannot be read: the game reads it as empty, so the "
                         "player starts at (0, 0) in an empty level"});
    } else {
        level.push_back({0, Severity::note,
                         "there is no level file: the player starts at (0, 0) in an empty level"});
    }
    print(out, file_label(files.level, user_folder), level);
    const std::vector<Finding> dialogue = check_dialogue_file(files.dialogue);
    print(out, file_label(files.dialogue, user_folder), dialogue);
    // Both files have been printed by now, so errors in the level do not hide those in the
    // dialogue.
    return has_errors(level) || has_errors(dialogue) ? 1 : 0;
}
