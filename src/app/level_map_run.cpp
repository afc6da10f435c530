// The map's run: start-up as the game does it, without a window, then the
// map of the started level saved as a screenshot is, under a temporary name
// renamed into place.
#include "app/level_map_run.h"

#include "app/game_start.h"
#include "app/screenshot_file.h"
#include "level_tools/level_map.h"
#include "platform/utf8_path.h"

#include <exception>

int run_level_map(const Options& o, std::ostream& out, std::ostream& err) {
    StartedGame game(error_lines_to(err), content_files_of(o));
    game.form.show(0);
    LevelMap map;
    try {
        map = draw_level_map(game.state, game.form.lists());
    } catch (const MapTooLarge& e) {
        err << "towngame: " << e.what() << '\n';
        return 1;
    }
    for (const std::string& problem : map.problems) {
        err << "towngame: map: " << problem << "; framed in red\n";
    }
    try {
        save_png_file(map.picture, utf8_path(o.map));
    } catch (const std::exception& e) {
        err << "towngame: " << e.what() << '\n';
        return 1;
    }
    out << "towngame: map of " << map.picture.width() << " x " << map.picture.height()
        << " pixels saved to " << o.map << '\n';
    return 0;
}
