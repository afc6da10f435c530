// The Tiled tools' runs: the project's files each written under a temporary
// name and renamed into place, the pictures copied from the data folder.
#include "app/tiled_run.h"

#include "base/message_text.h"
#include "content/sprite_catalogue.h"
#include "content/tiled_level.h"
#include "engine/bmp_loader.h"
#include "level_tools/finding.h"
#include "level_tools/level_check.h"
#include "level_tools/tiled_export.h"
#include "level_tools/tiled_import.h"
#include "platform/bounded_file.h"
#include "platform/file_lookup.h"
#include "platform/make_folders.h"
#include "platform/utf8_path.h"
#include "session/game_start.h"

#include <algorithm>
#include <exception>

namespace fs = std::filesystem;

namespace {

// The pictures a project shows: the town's and the enemies'.
bool shown_in_project(const CatalogueEntry& e) {
    return e.list == "wald" || e.list == "Enemy";
}

fs::path project_picture(const fs::path& folder, const std::string& game_path) {
    std::string path = game_path;
    std::replace(path.begin(), path.end(), '\\', '/');
    return folder / fs::path(path);
}

void copy_picture(const TiledPicture& picture, const fs::path& folder) {
    const std::optional<fs::path> found = find_game_file(picture.game_path);
    if (!found) {
        throw OutputError("cannot copy the picture " + picture.game_path + ": it is not there");
    }
    const FileRead read = read_bounded_file(*found, {MaxBitmapFileBytes});
    if (!read.ok()) {
        throw OutputError("cannot copy the picture " + path_for_message(path_utf8(*found)) + ": " +
                          read.reason());
    }
    const fs::path target = folder / fs::path(picture.project_path);
    if (const std::string reason = make_folders(target.parent_path()); !reason.empty()) {
        throw OutputError("cannot make the folder " +
                          path_for_message(path_utf8(target.parent_path())) + ": " + reason);
    }
    write_whole_file(target, read.bytes, "picture");
}

} // namespace

std::vector<NamedOutput> tiled_export_outputs(const fs::path& folder) {
    std::vector<NamedOutput> outputs = {
        {"Tiled map", path_utf8(folder / TiledMapFileName)},
        {"Tiled project", path_utf8(folder / TiledProjectFileName)},
        {"Tiled object types", path_utf8(folder / TiledObjectTypesFileName)},
    };
    for (const CatalogueEntry& e : sprite_catalogue()) {
        if (shown_in_project(e)) {
            outputs.push_back({"picture", path_utf8(project_picture(folder, e.path))});
        }
    }
    return outputs;
}

int run_export_tiled(const Options& o, std::ostream& out, std::ostream& err) {
    StartedGame game(error_lines_to(err), content_files_of(o));
    TiledProject project;
    try {
        project = tiled_project(game.state, game.form.lists());
    } catch (const TiledExportError& e) {
        err << "towngame: " << e.what() << '\n';
        return 1;
    }
    const fs::path folder = utf8_path(o.export_tiled);
    try {
        if (const std::string reason = make_folders(folder); !reason.empty()) {
            throw OutputError("cannot make the folder " + path_for_message(path_utf8(folder)) +
                              ": " + reason);
        }
        for (const TiledPicture& picture : project.pictures) {
            copy_picture(picture, folder);
        }
        write_whole_file(folder / TiledObjectTypesFileName, project.object_types,
                         "Tiled object types");
        write_whole_file(folder / TiledProjectFileName, project.project, "Tiled project");
        write_whole_file(folder / TiledMapFileName, project.map, "Tiled map");
    } catch (const std::exception& e) {
        err << "towngame: " << e.what() << '\n';
        return 1;
    }
    out << "towngame: Tiled project written to " << path_for_message(path_utf8(folder)) << ": open "
        << path_for_message(path_utf8(folder / TiledProjectFileName)) << " in Tiled, then "
        << path_for_message(path_utf8(folder / TiledMapFileName)) << '\n';
    return 0;
}

int run_import_tiled(const Options& o, std::ostream& out, std::ostream& err) {
    TiledLevel level;
    try {
        level = read_tiled_level_file(utf8_path(o.import_tiled));
    } catch (const TiledMapError& e) {
        err << "towngame: " << e.what() << '\n';
        return 2;
    }
    const std::string source = path_utf8(utf8_path(o.import_tiled).filename());
    for (const TiledIssue& issue : level.issues) {
        err << finding_text(o.import_tiled, finding_of(issue)) << '\n';
    }
    try {
        write_whole_file(utf8_path(o.output), level_file_text(level, source), "level file");
    } catch (const OutputError& e) {
        err << "towngame: " << e.what() << '\n';
        return 1;
    }
    out << "towngame: level file written to " << path_for_message(o.output) << '\n';
    return 0;
}
