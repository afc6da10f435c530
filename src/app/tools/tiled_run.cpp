// The Tiled tools' runs: the project's files all written under temporary
// names first and renamed into place only when every one is complete, the
// pictures copied from the data folder; a map already in the folder is kept
// unless the run is told to replace it.
#include "app/tiled_run.h"

#include "base/message_text.h"
#include "codec/png_encoder.h"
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

// Game paths may use backslashes, which are ordinary name characters outside Windows. Turned into
// slashes, Pics\tree.bmp becomes Pics/tree.bmp below the folder instead of one file with an odd
// name.
fs::path project_picture(const fs::path& folder, const std::string& game_path) {
    std::string path = game_path;
    std::replace(path.begin(), path.end(), '\\', '/');
    return folder / fs::path(path);
}

// The project's files, each written under a temporary name beside its
// place; put in place all at once, or, when one fails, none of them and
// the temporary files and new folders gone.
class StagedProject {
  public:
    explicit StagedProject(fs::path folder) : folder_(std::move(folder)) {}
    StagedProject(const StagedProject&) = delete;
    StagedProject& operator=(const StagedProject&) = delete;
    ~StagedProject() {
        std::error_code ec;
        for (const auto& [temporary, target] : staged_) {
            fs::remove(temporary, ec);
        }
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
            fs::remove(*it, ec);
        }
    }

    void add(const std::string& relative, std::string_view bytes, const std::string& what) {
        const fs::path target = folder_ / fs::path(relative);
        make_missing_folders(target.parent_path());
        fs::path temporary = target;
        temporary += ".towngame-part";
        write_whole_file(temporary, bytes, what);
        staged_.emplace_back(temporary, target);
    }

    // A commit that failed after putting some files in place.
    class PartlyPlaced : public OutputError {
      public:
        using OutputError::OutputError;
    };

    // Renames every staged file into place; the first that fails stops
    // the run: PartlyPlaced when files renamed before it stay, complete.
    void commit() {
        const std::size_t all = staged_.size();
        for (auto it = staged_.begin(); it != staged_.end(); it = staged_.erase(it)) {
            std::error_code ec;
            fs::rename(it->first, it->second, ec);
            if (!ec) {
                continue;
            }
            const std::string failed = "cannot put " + path_for_message(path_utf8(it->second)) +
                                       " in place: " + ec.message();
            const std::size_t placed = all - staged_.size();
            if (placed == 0) {
                throw OutputError(failed);
            }
            made_.clear();
            throw PartlyPlaced(failed + ": the export stopped there; the " +
                               std::to_string(placed) + " files put in place before it stay");
        }
        made_.clear();
    }

  private:
    // Each folder made is kept, to be removed again when the export fails;
    // the system's own reason when one cannot be made.
    void make_missing_folders(const fs::path& folder) {
        std::error_code ec;
        if (folder.empty() || fs::is_directory(folder, ec)) {
            return;
        }
        // A root is its own parent and is not made: one that is not there
        // (a drive that is not) is said when the folder in it is made.
        if (const fs::path parent = folder.parent_path(); parent.has_relative_path()) {
            make_missing_folders(parent);
        }
        if (const std::string reason = make_folders(folder); !reason.empty()) {
            throw OutputError("cannot make the folder " + path_for_message(path_utf8(folder)) +
                              ": " + reason);
        }
        made_.push_back(folder);
    }

    fs::path folder_;
    std::vector<std::pair<fs::path, fs::path>> staged_;
    std::vector<fs::path> made_;
};

std::string picture_bytes(const TiledPicture& picture) {
    const std::optional<fs::path> found = find_game_file(picture.game_path);
    if (!found) {
        throw OutputError("cannot copy the picture " + picture.game_path + ": it is not there");
    }
    const FileRead read = read_bounded_file(*found, {MaxBitmapFileBytes});
    if (!read.ok()) {
        throw OutputError("cannot copy the picture " + path_for_message(path_utf8(*found)) + ": " +
                          read.reason());
    }
    return read.bytes;
}

// The level's own map when the game reads one: it is exported as it
// stands, with its names, layers and properties. Throws TiledMapError for a
// map that cannot be read.
struct LevelMap {
    std::string name;
    std::string text;
};

std::optional<LevelMap> level_map_of(const Options& o) {
    const std::optional<fs::path> level = content_files_of(o).level.find();
    if (!level || !is_tiled_map_file(*level)) {
        return std::nullopt;
    }
    read_tiled_level_file(*level);
    const FileRead read = read_bounded_file(*level, {MaxTiledMapBytes});
    if (!read.ok()) {
        throw TiledMapError("cannot read the Tiled map " + path_for_message(path_utf8(*level)) +
                            ": " + read.reason());
    }
    return LevelMap{is_xml_text(read.bytes) ? TiledTmxMapFileName : TiledMapFileName, read.bytes};
}

} // namespace

std::vector<NamedOutput> tiled_export_outputs(const fs::path& folder) {
    std::vector<NamedOutput> outputs = {
        {"Tiled map", path_utf8(folder / TiledMapFileName)},
        {"Tiled map", path_utf8(folder / TiledTmxMapFileName)},
        {"picture", path_utf8(folder / TiledGroundFileName)},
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
    std::optional<LevelMap> own_map;
    try {
        own_map = level_map_of(o);
    } catch (const TiledMapError& e) {
        err << "towngame: " << e.what() << ": nothing is exported\n";
        return 1;
    }
    int start_up_errors = 0;
    const auto report = [&start_up_errors, lines = error_lines_to(err)](const std::string& m) {
        ++start_up_errors;
        lines(m);
    };
    StartedGame game(report, content_files_of(o));
    if (start_up_errors > 0) {
        err << "towngame: the start-up failed, so nothing is exported\n";
        return 1;
    }
    TiledProject project;
    try {
        project = tiled_project(game.state, game.form.lists());
    } catch (const TiledExportError& e) {
        err << "towngame: " << e.what() << '\n';
        return 1;
    }
    const fs::path folder = utf8_path(o.export_tiled);
    const std::string map_name = own_map ? own_map->name : TiledMapFileName;
    if (!o.replace_map) {
        for (const char* name : {TiledMapFileName, TiledTmxMapFileName}) {
            std::error_code ec;
            if (fs::exists(folder / name, ec)) {
                err << "towngame: " << path_for_message(path_utf8(folder / name))
                    << " is there already: the export writes over a map only with "
                       "--replace-map; nothing is exported\n";
                return 1;
            }
        }
    }
    try {
        StagedProject staged(folder);
        for (const TiledPicture& picture : project.pictures) {
            staged.add(picture.project_path, picture_bytes(picture), "picture");
        }
        const std::vector<std::uint8_t> ground = encode_png(project.ground);
        staged.add(TiledGroundFileName,
                   std::string_view(reinterpret_cast<const char*>(ground.data()), ground.size()),
                   "picture");
        staged.add(TiledObjectTypesFileName, project.object_types, "Tiled object types");
        staged.add(TiledProjectFileName, project.project, "Tiled project");
        staged.add(map_name, own_map ? own_map->text : project.map, "Tiled map");
        staged.commit();
    } catch (const StagedProject::PartlyPlaced& e) {
        err << "towngame: " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "towngame: " << e.what() << ": nothing is exported\n";
        return 1;
    }
    out << "towngame: Tiled project written to " << path_for_message(path_utf8(folder)) << ": open "
        << path_for_message(path_utf8(folder / TiledProjectFileName)) << " in Tiled, then "
        << path_for_message(path_utf8(folder / map_name)) << '\n';
    return 0;
}

int run_import_tiled(const Options& o, std::ostream& out, std::ostream& err) {
    TiledLevel level;
    try {
        level = read_tiled_level_file(utf8_path(o.import_tiled));
    } catch (const TiledMapError& e) {
        err << "towngame: " << e.what() << '\n';
        // A map that cannot be read gives 2, set apart from the 1 for a level file that cannot be
        // written; in this case the output file is not touched.
        return 2;
    }
    // The file name without its folders, so the level file's text does not depend on where the map
    // was kept.
    const std::string source = path_utf8(utf8_path(o.import_tiled).filename());
    // Issues are reported before the write and do not stop it: a map with issues still gives a
    // level file and exit code 0.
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
