// Level map: the bounding box of ground, obstacles, enemies and player; the
// frame's ground, slot objects, shadow and player drawn with the camera
// placed at the box's corner; the grid and its numbers.
#include "level_tools/level_map.h"

#include "base/platform_error.h"
#include "render/glyph_table.h"
#include "render/player_shadow.h"
#include "render/player_sprite.h"
#include "render/slot_objects.h"
#include "render/world_ground.h"
#include "state/game_codes.h"
#include "state/tile_grid.h"

#include <algorithm>
#include <functional>

namespace {

// Draws a whole level into one picture, or into bands of it. everything() lists the world boxes of
// what is shown; level_map_layout joins them, refuses too large a result and derives the size and
// camera offsets; draw_level_map_band puts those offsets into its own copy of the state and runs
// the drawing layers with it. The layout therefore comes first, and draw_level_map is the case of
// a single band starting at 0.
constexpr Color LabelBacking = rgb(236, 232, 220);

// One thing the map shows, in world pixels.
struct Placed {
    std::string name;
    // Wide integers, so that adding a size or an offset to a coordinate near the 32-bit limit
    // cannot overflow.
    long long x;
    long long y;
    long long width;
    long long height;
};

// The size of `slot` in `list`; a tile's size for a slot outside the list,
// which the map frames instead.
std::pair<int, int> picture_size(const TDXImageList& list, std::int32_t slot) {
    if (slot < 0 || slot >= list.count()) {
        return {TilePitch, TilePitch};
    }
    const TPictureCollectionItem& item = list.item(slot);
    return {item.width(), item.height()};
}

// The ground is listed first and unconditionally: the list is never empty, and its front serves
// the layout as the starting value for the farthest object. Empty slots are left out, so
// coordinates left in them do not enlarge the map.
std::vector<Placed> everything(const GameState& s, const FormImageLists& lists) {
    std::vector<Placed> all;
    all.push_back({"the ground", 0, 0, GroundSpan, GroundSpan});
    for (int n = IntTable::First; n <= IntTable::Last; ++n) {
        if (s.StoneT[n] != NoStone) {
            const TileCorner c = stone_corner(s, n);
            const auto [w, h] = picture_size(lists.wald, stone_item(s.StoneT[n]));
            all.push_back({"stone " + std::to_string(n), c.x, c.y, w, h});
        }
        if (s.WallT[n] != NoWall) {
            const TileCorner c = wall_corner(s, n);
            // WallT only says whether the wall is there; its picture comes from WallG. A stone's
            // StoneT does both.
            const auto [w, h] = picture_size(lists.wald, wall_item(s.WallG[n]));
            all.push_back({"wall " + std::to_string(n), c.x, c.y, w, h});
        }
        if (s.EnemyE[n] > 0) {
            const auto [w, h] = picture_size(lists.Enemy, enemy_item(s.EnemyT[n], s.EnemyFrame));
            all.push_back({"enemy " + std::to_string(n), s.EnemyX[n], s.EnemyY[n], w, h});
        }
    }
    const auto [sw, sh] = picture_size(lists.wald, ShadowItem);
    // Shadow and sprite are separate entries under one name, as either may reach farther out. When
    // the state gives no sprite, the shadow alone stands for the player.
    all.push_back(
        {"the player's start", s.PlayerX, static_cast<long long>(s.PlayerY) + ShadowDrop, sw, sh});
    if (const std::optional<PlayerSprite> sprite = player_sprite(s)) {
        const auto [pw, ph] = picture_size(lists.player1, sprite->item);
        all.push_back({"the player's start", s.PlayerX,
                       static_cast<long long>(s.PlayerY) + sprite->rise, pw, ph});
    }
    return all;
}

// The lines lie inside the box, since the far bounds are exclusive: with y = 10 and h = 32 the
// bottom line is row 41.
void frame_rect(PixelBuffer& p, long long x, long long y, long long w, long long h, Color c) {
    p.fill_rect(x, y, x + w, y + 1, c);
    p.fill_rect(x, y + h - 1, x + w, y + h, c);
    p.fill_rect(x, y, x + 1, y + h, c);
    p.fill_rect(x + w - 1, y, x + w, y + h, c);
}

// Draws one object as the frame does; a picture number outside its list is
// framed and reported instead.
void draw_or_frame(const std::function<void()>& draw, const std::string& name, long long x,
                   long long y, PixelBuffer& p, std::vector<std::string>& problems) {
    // Only a picture number outside its list is caught here, so one such object does not end the
    // map; other errors pass on to the caller.
    try {
        draw();
    } catch (const ListIndexError& e) {
        frame_rect(p, x, y, TilePitch, TilePitch, MapMarker);
        problems.push_back(name + ": " + e.what());
    }
}

void grid(PixelBuffer& p, std::int32_t scroll_x, std::int32_t scroll_y) {
    const auto first = [](std::int32_t scroll) {
        // The first line at or right of picture pixel 0.
        long long c = -static_cast<long long>(scroll) / TilePitch;
        // The division rounds toward zero, which for a negative scroll can land one line too far
        // left. Were the pitch 32, a scroll of -40 would give 1, at pixel -8, and this loop would
        // move on to 2, at pixel 24.
        while (c * TilePitch + scroll < 0) {
            ++c;
        }
        while (c > 0 && (c - 1) * TilePitch + scroll >= 0) {
            --c;
        }
        return c;
    };
    for (long long c = first(scroll_x); c * TilePitch + scroll_x < p.width(); ++c) {
        const int x = static_cast<int>(c * TilePitch + scroll_x);
        for (int y = 0; y < p.height(); ++y) {
            // Tints what is already there, so the grid has to follow the ground. Where a column
            // meets a row the pixel is lightened twice.
            p.row(y)[x] = map_grid_tint(p.row(y)[x]);
        }
    }
    for (long long r = first(scroll_y); r * TilePitch + scroll_y < p.height(); ++r) {
        Color* row = p.row(static_cast<int>(r * TilePitch + scroll_y));
        for (int x = 0; x < p.width(); ++x) {
            row[x] = map_grid_tint(row[x]);
        }
    }
}

// `text` in the dialogue font's glyphs, on a light backing, its top-left
// corner at (x, y).
void label(PixelBuffer& p, const TDXImageList& gfx, const std::string& text, long long x,
           long long y) {
    // The glyphs are gone through twice: the first pass only measures, because the backing must be
    // filled before any glyph is drawn on it.
    long long width = 0;
    int height = 0;
    for (char ch : text) {
        const TPictureCollectionItem& glyph = gfx.item(glyph_item(static_cast<std::uint8_t>(ch)));
        width += glyph.width();
        height = std::max(height, glyph.height());
    }
    p.fill_rect(x - 1, y, x + width + 1, y + height, LabelBacking);
    for (char ch : text) {
        const TPictureCollectionItem& glyph = gfx.item(glyph_item(static_cast<std::uint8_t>(ch)));
        glyph.draw(p, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), 0);
        x += glyph.width();
    }
}

// Adds up the same glyph widths by which label() advances; the two must agree for column numbers
// to be centred on their lines.
long long label_width(const TDXImageList& gfx, const std::string& text) {
    long long width = 0;
    for (char ch : text) {
        width += gfx.item(glyph_item(static_cast<std::uint8_t>(ch))).width();
    }
    return width;
}

// Column numbers along the top, row numbers down the left, every
// MapLabelStep-th grid line of the content box.
void grid_numbers(PixelBuffer& p, const TDXImageList& gfx, const LevelMap& m, long long top) {
    const auto tiles = [](long long from, long long to, std::int32_t scroll) {
        std::vector<long long> numbers;
        // One lower than the division gives, so that rounding toward zero cannot skip a line; the
        // test against `from` drops what lies too far left or above.
        const long long lowest = (from - scroll) / TilePitch - 1;
        for (long long t = lowest; t * TilePitch + scroll < to; ++t) {
            // Works for negative lines too, as -10 % 5 is 0.
            if (t % MapLabelStep == 0 && t * TilePitch + scroll >= from) {
                numbers.push_back(t);
            }
        }
        return numbers;
    };
    for (long long c : tiles(m.content.left, m.content.right, m.scroll_x)) {
        const std::string text = std::to_string(c);
        // Centred on its line, 4 pixels below the top of the whole map. In a lower band that
        // height is negative, so the column numbers move off its top edge.
        label(p, gfx, text, c * TilePitch + m.scroll_x - label_width(gfx, text) / 2, 4 - top);
    }
    for (long long r : tiles(m.content.top, m.content.bottom, m.scroll_y)) {
        // `m` still holds the offset for the whole map, so `top` is taken off here. The label
        // begins 10 pixels above its grid line.
        label(p, gfx, std::to_string(r), 4, r * TilePitch + m.scroll_y - 10 - top);
    }
}

std::string size_text(long long w, long long h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

} // namespace

Color map_grid_tint(Color c) {
    // 100 becomes 100 + 155 / 4 = 138, and 255 stays 255. The result never passes 255, so no
    // channel spills into the next when they are put together.
    const auto lighten = [](Color channel) { return channel + (255 - channel) / 4; };
    return (lighten((c >> 16) & 0xFF) << 16) | (lighten((c >> 8) & 0xFF) << 8) | lighten(c & 0xFF);
}

namespace {

// Both the layout and the drawing take their state from here, so the player's box is measured for
// the same sprite that is drawn. The caller's state stays as it was.
GameState standing(const GameState& start) {
    GameState s = start;
    s.AnimMode = AnimStand;
    return s;
}

} // namespace

LevelMap level_map_layout(const GameState& start, const FormImageLists& lists) {
    const GameState s = standing(start);
    const std::vector<Placed> all = everything(s, lists);
    MapBox box{0, 0, GroundSpan, GroundSpan};
    const Placed* farthest = &all.front();
    long long farthest_by = 0;
    for (const Placed& o : all) {
        box.left = std::min(box.left, o.x);
        box.top = std::min(box.top, o.y);
        box.right = std::max(box.right, o.x + o.width);
        box.bottom = std::max(box.bottom, o.y + o.height);
        // How far the object reaches past the ground on its worst side: one at x = -100 gives at
        // least 100. An object within the ground gives 0 or less and never becomes the farthest;
        // of equals, the first listed stays.
        const long long by =
            std::max({-o.x, -o.y, o.x + o.width - GroundSpan, o.y + o.height - GroundSpan});
        if (by > farthest_by) {
            farthest = &o;
            farthest_by = by;
        }
    }
    const long long width = box.right - box.left + 2LL * MapMargin;
    const long long height = box.bottom - box.top + 2LL * MapMargin;
    // The sides are tested first, so the product is formed only from two numbers of at most 8192
    // and cannot overflow. Both limits count: 8192 by 4096 is just allowed, 8192 by 8192 is not.
    if (width > MapMaxSide || height > MapMaxSide || width * height > MapMaxPixels) {
        throw MapTooLarge("the map would be " + size_text(width, height) +
                          " pixels, past the limit of " + std::to_string(MapMaxSide) +
                          " on a side and " + std::to_string(MapMaxPixels / (1024LL * 1024)) +
                          " megapixels in all; farthest out is " + farthest->name + ", at pixel (" +
                          std::to_string(farthest->x) + ", " + std::to_string(farthest->y) + ")");
    }
    LevelMap m;
    // The casts rely on the limits just tested. The box always includes the ground's corner at 0,
    // so box.left is at most 0 and the offset at least the margin: a left edge of -100 gives 148
    // and appears at pixel 48.
    m.scroll_x = static_cast<std::int32_t>(MapMargin - box.left);
    m.scroll_y = static_cast<std::int32_t>(MapMargin - box.top);
    m.content = {MapMargin, MapMargin, width - MapMargin, height - MapMargin};
    m.width = static_cast<int>(width);
    m.height = static_cast<int>(height);
    return m;
}

void draw_level_map_band(const GameState& start, const FormImageLists& lists, const LevelMap& m,
                         int top, PixelBuffer& p, std::vector<std::string>* problems) {
    GameState s = standing(start);
    // Takes the problems when the caller passes null, which spares the drawing below any test. A
    // caller drawing several bands can pass null for all but one, as every slot is visited in
    // every band.
    std::vector<std::string> ignored;
    std::vector<std::string>& noted = problems != nullptr ? *problems : ignored;
    // Brings map row `top` to band row 0. With an offset of 148 and a `top` of 256 this is -108,
    // so world row 108 opens the band.
    const auto scroll_y = static_cast<std::int32_t>(m.scroll_y - top);
    s.ScrollX = m.scroll_x;
    s.ScrollY = scroll_y;
    draw_ground(s, lists.wald, p);
    grid(p, m.scroll_x, scroll_y);
    // The order decides what covers what: within a slot the enemy is drawn over the wall and the
    // wall over the stone, and a higher slot over a lower one.
    for (int n = IntTable::First; n <= IntTable::Last; ++n) {
        const TileCorner stone = stone_corner(s, n);
        draw_or_frame([&] { draw_stone(s, n, lists.wald, p); }, "stone " + std::to_string(n),
                      static_cast<long long>(stone.x) + m.scroll_x,
                      static_cast<long long>(stone.y) + scroll_y, p, noted);
        const TileCorner wall = wall_corner(s, n);
        draw_or_frame([&] { draw_wall(s, n, lists.wald, p); }, "wall " + std::to_string(n),
                      static_cast<long long>(wall.x) + m.scroll_x,
                      static_cast<long long>(wall.y) + scroll_y, p, noted);
        draw_or_frame([&] { draw_enemy(s, n, lists.Enemy, p); }, "enemy " + std::to_string(n),
                      static_cast<long long>(s.EnemyX[n]) + m.scroll_x,
                      static_cast<long long>(s.EnemyY[n]) + scroll_y, p, noted);
    }
    // The shadow goes beneath the player, and the numbers come last so that nothing covers them.
    draw_player_shadow(s, lists.wald, p);
    draw_player(s, lists.player1, p);
    grid_numbers(p, lists.gfx, m, top);
}

LevelMap draw_level_map(const GameState& start, const FormImageLists& lists) {
    LevelMap m = level_map_layout(start, lists);
    // The layout leaves the picture empty, and the band drawing only fills the buffer it is
    // handed, so the buffer gets its size here first.
    m.picture = PixelBuffer(m.width, m.height);
    draw_level_map_band(start, lists, m, 0, m.picture, &m.problems);
    return m;
}
