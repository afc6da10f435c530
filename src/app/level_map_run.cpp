// The map's run: start-up as the game does it, without a window, then the
// map of the started level saved under a temporary name and renamed into
// place, so a failed run leaves no half-written picture.
#include "app/level_map_run.h"

#include "app/main_form.h"
#include "levels/level_map.h"
#include "platform/error_box.h"
#include "platform/png_file.h"

#include <filesystem>
#include <system_error>

namespace {

// Whether `output` names the same file as one of the run's inputs.
bool is_an_input(const std::filesystem::path& output, const ContentFiles& files) {
    std::error_code ec;
    for (const GameFile* input : {&files.level, &files.dialogue}) {
        const std::optional<std::filesystem::path> found = input->find();
        if (found && std::filesystem::equivalent(output, *found, ec)) {
            return true;
        }
    }
    return false;
}

} // namespace

int run_level_map(const Options& o, std::ostream& out, std::ostream& err) {
    const ContentFiles files = content_files_of(o);
    const std::filesystem::path target(o.map);
    if (is_an_input(target, files)) {
        err << "towngame: the map " << o.map << " would overwrite an input of the run\n";
        return 2;
    }
    GameState state;
    TForm1 form(
        state,
        [&err](const std::string& message) { err << "error: " << error_box_text(message) << '\n'; },
        files);
    form.show(0);
    LevelMap map;
    try {
        map = draw_level_map(state, form.lists());
    } catch (const MapTooLarge& e) {
        err << "towngame: " << e.what() << '\n';
        return 1;
    }
    for (const std::string& problem : map.problems) {
        err << "towngame: map: " << problem << "; framed in red\n";
    }
    std::filesystem::path temporary = target;
    temporary += ".part";
    try {
        save_png(map.picture, temporary.string());
    } catch (const std::exception& e) {
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        err << "towngame: " << e.what() << '\n';
        return 1;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        err << "towngame: cannot write the map " << o.map << ": " << ec.message() << '\n';
        return 1;
    }
    out << "towngame: map of " << map.picture.width() << " x " << map.picture.height()
        << " pixels saved to " << o.map << '\n';
    return 0;
}
