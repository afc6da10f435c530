// The level map: the whole level at start-up drawn into one picture by the
// frame's own world layers on a surface large enough for all of it, with a
// faint tile grid and its column and row numbers in the margin.
#pragma once

#include "base/pixel_buffer.h"
#include "engine/form_image_lists.h"
#include "state/game_state.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Room around everything, for the grid's numbers.
inline constexpr int MapMargin = 48;
// The largest map drawn: sides and pixels in all.
inline constexpr long long MapMaxSide = 8192;
inline constexpr long long MapMaxPixels = 32LL * 1024 * 1024;
// The grid's numbers stand at every MapLabelStep-th line.
inline constexpr int MapLabelStep = 5;
// An object whose picture number lies outside its list is framed in this
// colour, one tile in size.
inline constexpr Color MapMarker = clRed;

// A grid line's pixel: the picture's pixel lightened a quarter of the way
// to white.
Color map_grid_tint(Color c);

// The world box of everything the map shows, bounds inclusive-exclusive.
struct MapBox {
    long long left;
    long long top;
    long long right;
    long long bottom;
};

struct LevelMap {
    // Empty from level_map_layout.
    PixelBuffer picture;
    int width = 0;
    int height = 0;
    // The camera offsets it was drawn with: world (x, y) is at picture
    // (x + scroll_x, y + scroll_y).
    std::int32_t scroll_x = 0;
    std::int32_t scroll_y = 0;
    // The content box in picture pixels (the margin lies around it).
    MapBox content{};
    // Objects whose picture raises in the game, one line each (UTF-8).
    std::vector<std::string> problems;
};

// What the map would not draw: too large a picture.
class MapTooLarge : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The map of the level in `start` (the state after start-up) with the
// pictures of the initialized `lists`. The player is drawn standing, as
// from the first tick. Throws MapTooLarge past the limits above.
LevelMap draw_level_map(const GameState& start, const FormImageLists& lists);

// Where the map lies, without its picture: its size, camera and content
// box. Throws MapTooLarge as draw_level_map does.
LevelMap level_map_layout(const GameState& start, const FormImageLists& lists);
// The map's rows from `top` down into `band`, which is as wide as the map:
// every layer drawn with the camera moved up by `top` and clipped to the
// band, so that bands drawn one under another make the same picture as
// draw_level_map, and no more than a band is held. The problems are noted
// in `problems` where it is given.
void draw_level_map_band(const GameState& start, const FormImageLists& lists,
                         const LevelMap& layout, int top, PixelBuffer& band,
                         std::vector<std::string>* problems);
