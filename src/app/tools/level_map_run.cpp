// The map's run: start-up as the game does it, without a window, then the
// map of the started level drawn in bands of rows into its PNG file, saved
// as a screenshot is, under a temporary name renamed into place. A start-up
// error (a picture that cannot be read) leaves a map without its pictures:
// the run fails with no success line.
#include "app/level_map_run.h"

#include "base/message_text.h"
#include "codec/png_encoder.h"
#include "content/tiled_level.h"
#include "level_tools/level_map.h"
#include "platform/output_files.h"
#include "platform/utf8_path.h"
#include "session/game_start.h"

#include <algorithm>
#include <exception>

namespace {

// The map is drawn this many rows at a time.
constexpr int MapBandRows = 256;

} // namespace

int run_level_map(const Options& o, std::ostream& out, std::ostream& err) {
    // A map the game cannot read plays as an empty level; a picture of
    // that is no picture of the map.
    if (const std::optional<std::filesystem::path> level = content_files_of(o).level.find();
        level && is_tiled_map_file(*level)) {
        try {
            read_tiled_level_file(*level);
        } catch (const TiledMapError& e) {
            err << "towngame: " << e.what() << ": no map is drawn\n";
            return 1;
        }
    }
    bool start_failed = false;
    StartedGame game(
        [&start_failed, print = error_lines_to(err)](const std::string& message) {
            start_failed = true;
            print(message);
        },
        content_files_of(o));
    game.form.show(0);
    LevelMap map;
    try {
        map = level_map_layout(game.state, game.form.lists());
    } catch (const MapTooLarge& e) {
        err << "towngame: " << e.what() << '\n';
        return 1;
    }
    try {
        // A band at a time: only the PNG's filtered rows are held whole.
        PngRows rows(map.width, map.height);
        for (int top = 0; top < map.height; top += MapBandRows) {
            PixelBuffer band(map.width, std::min(MapBandRows, map.height - top));
            draw_level_map_band(game.state, game.form.lists(), map, top, band,
                                top == 0 ? &map.problems : nullptr);
            rows.add(band);
        }
        for (const std::string& problem : map.problems) {
            err << "towngame: map: " << problem << "; framed in red\n";
        }
        write_whole_file(utf8_path(o.map), rows.finish(), "map");
    } catch (const std::exception& e) {
        err << "towngame: " << e.what() << '\n';
        return 1;
    }
    if (start_failed) {
        err << "towngame: the map " << path_for_message(o.map)
            << " was drawn without what start-up could not read\n";
        return 1;
    }
    out << "towngame: map of " << map.width << " x " << map.height << " pixels saved to "
        << path_for_message(o.map) << '\n';
    return 0;
}
