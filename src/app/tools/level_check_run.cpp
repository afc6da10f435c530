// The level check's run: which files, their names in the findings, the
// exit code.
#include "app/level_check_run.h"

#include "base/message_text.h"
#include "content/level_file.h"
#include "content/tiled_level.h"
#include "level_tools/level_check.h"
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
    const std::filesystem::path relative = absolute.lexically_relative(user_folder);
    if (ec || relative.empty() || *relative.begin() == "..") {
        return path_utf8(absolute);
    }
    return path_utf8(relative);
}

std::string file_label(const GameFile& file, const std::filesystem::path& user_folder) {
    const std::optional<std::filesystem::path> found = file.find();
    return shown_name(found ? *found : exact_game_path(file.name()), user_folder);
}

// A file the reader refused reads as empty: that is never meant.
void add_refusal(const TIniFile& ini, std::vector<Finding>& findings) {
    if (!ini.refusal().empty()) {
        findings.push_back({0, Severity::error,
                            "the game reads the level file as empty, since it is " + ini.refusal() +
                                ": the player starts at (0, 0) in an empty level"});
    }
}

// The findings for a Tiled map: a map that cannot be read is an empty
// level, as the game reads it.
std::vector<Finding> check_tiled_map(const std::filesystem::path& path) {
    try {
        return check_tiled_level(read_tiled_level_file(path));
    } catch (const TiledMapError& e) {
        return {{0, Severity::error,
                 std::string(e.what()) + ": the player starts at (0, 0) in an empty level"}};
    }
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
        std::error_code ec;
        if (!std::filesystem::is_regular_file(utf8_path(o.check_level_file), ec)) {
            err << "towngame: cannot read the level file " << path_for_message(o.check_level_file)
                << '\n';
            return 2;
        }
        if (is_tiled_map_file(utf8_path(o.check_level_file))) {
            const std::vector<Finding> findings = check_tiled_map(utf8_path(o.check_level_file));
            print(out, shown_name(utf8_path(o.check_level_file), user_folder), findings);
            return has_errors(findings) ? 1 : 0;
        }
        const TIniFile ini = open_level_file(GameFile::given(utf8_path(o.check_level_file)));
        if (!ini.found() && ini.refusal().empty()) {
            err << "towngame: cannot read the level file " << path_for_message(o.check_level_file)
                << '\n';
            return 2;
        }
        std::vector<Finding> findings = check_level(ini);
        add_refusal(ini, findings);
        print(out, shown_name(utf8_path(o.check_level_file), user_folder), findings);
        return has_errors(findings) ? 1 : 0;
    }
    const ContentFiles files = content_files_of(o);
    if (const std::optional<std::filesystem::path> map = files.level.find();
        map && is_tiled_map_file(*map)) {
        const std::vector<Finding> level = check_tiled_map(*map);
        print(out, file_label(files.level, user_folder), level);
        const std::vector<Finding> dialogue = check_dialogue_file(files.dialogue);
        print(out, file_label(files.dialogue, user_folder), dialogue);
        return has_errors(level) || has_errors(dialogue) ? 1 : 0;
    }
    const TIniFile ini = open_level_file(files.level);
    std::vector<Finding> level = check_level(ini);
    add_refusal(ini, level);
    if (!ini.found() && ini.refusal().empty()) {
        if (files.level.find()) {
            level.push_back({0, Severity::warning,
                             "the level file cannot be read: the game reads it as empty, so the "
                             "player starts at (0, 0) in an empty level"});
        } else {
            level.push_back({0, Severity::note,
                             "there is no level file: the player starts at (0, 0) in an empty "
                             "level"});
        }
    }
    print(out, file_label(files.level, user_folder), level);
    const std::vector<Finding> dialogue = check_dialogue_file(files.dialogue);
    print(out, file_label(files.dialogue, user_folder), dialogue);
    return has_errors(level) || has_errors(dialogue) ? 1 : 0;
}
