// Slot findings: stones, walls and enemies whose pictures or sizes make the
// frame or tick raise or show what was not meant, obstacles sharing a tile,
// positions off the ground or the first screen, a start inside an obstacle.
#include "level_tools/slot_check.h"

#include "base/cp1252.h"
#include "content/level_file.h"
#include "content/sprite_catalogue.h"
#include "engine/dxdraw.h"
#include "engine/form_image_lists.h"
#include "render/slot_objects.h"
#include "render/world_ground.h"
#include "sim/obstacles.h"
#include "state/game_codes.h"
#include "state/tile_grid.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Judges a freshly loaded game state slot by slot against the game's own drawing and obstacle
// rules, without running a frame or a tick. check_slots builds a LevelCheck over the state, the
// lines of the given keys and the list of findings, and run() goes through the player's start, the
// slots and the shared tiles. Each check reads the value from the state and looks up the key's
// line only to place the finding, so a value the file never gave can be reported too. A line of 0
// means that no key was found.
constexpr int WaldItems = WaldSlots;
constexpr int EnemyItems = EnemySlots;
// Punches reach the enemies of slots 1 to PunchSlots.
constexpr int PunchSlots = 10;
// The back surface, and the player's and the camera's top speed per tick.
constexpr long long ScreenWidth = TDXDraw::SurfaceWidth;
constexpr long long ScreenHeight = TDXDraw::SurfaceHeight;
constexpr long long TopSpeed = 10;
// The player's pictures are all of one size.
constexpr long long PlayerWidth = 40;
constexpr long long PlayerHeight = 60;

// Pictures count from 0, so a list of 10 items reads "0 to 9".
std::string list_range(const char* list, int items) {
    return std::string(list) + " has pictures 0 to " + std::to_string(items - 1);
}

// Tells a list position with a picture from one that is inside the list but that the catalogue
// leaves out. The caller checks the list's bounds first, since here both cases come out as false.
bool catalogue_fills(std::string_view list, std::int32_t slot) {
    const std::vector<CatalogueEntry>& entries = sprite_catalogue();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const CatalogueEntry& e) { return e.list == list && e.slot == slot; });
}

// What wald item `item` (inside the list) shows.
std::string wald_picture(std::int32_t item) {
    // Each test leans on the ones before it: an item below WaldFirstStone is a half tile only
    // because the shadow and the ground tile have already returned. The names count from 1, so
    // item WaldFirstStone + 2 is stone type 3.
    if (item == WaldShadow) {
        return "the player's shadow";
    }
    if (item == WaldGround) {
        return "the ground tile";
    }
    if (item < WaldFirstStone) {
        return "half tile " + std::to_string(item - WaldFirstHalfTile + 1);
    }
    if (item < WaldFirstWall) {
        return "the picture of stone type " + std::to_string(item - WaldFirstStone + 1);
    }
    return "wall picture " + std::to_string(item - WaldFirstWall + 1);
}

// Holds references only, so the state, the key lines and the findings must outlive it. The checks
// change nothing but `out`.
struct LevelCheck {
    const GameState& s;
    const KeyLines& kept;
    std::vector<Finding>& out;

    // The line of a slot's key, or 0 when the file does not give it.
    int line_of(const char* section, char letter, int n) const {
        // The map's keys are upper-cased, so both halves must be too: ("enemy", 'T', 3) looks for
        // {"ENEMY", "T3"}.
        const auto it = kept.find(
            {cp1252_upper(section), cp1252_upper(std::string(1, letter)) + std::to_string(n)});
        return it == kept.end() ? 0 : it->second;
    }

    // The first of the slot's keys the file gives, in `letters` order.
    int first_line_of(const char* section, const char* letters, int n) const {
        // The order of `letters` decides, not the order in the file: with "XY", the line of X is
        // returned even when Y stands above it. Callers put the key that best explains their
        // finding first.
        for (const char* l = letters; *l != '\0'; ++l) {
            if (const int line = line_of(section, *l, n)) {
                return line;
            }
        }
        return 0;
    }

    void add(int line, Severity severity, std::string message) {
        out.push_back({line, severity, std::move(message)});
    }

    void stone(int n) {
        const std::int32_t type = s.StoneT[n];
        const std::string name = "stone " + std::to_string(n);
        // Type 0 is an empty slot. It is worth a note only when the file gives a position but no
        // T; a T written as 0 counts as meant, and a slot without keys stays silent.
        if (type == 0) {
            if (line_of("Stone", 'T', n) == 0) {
                if (const int line = first_line_of("Stone", "XY", n)) {
                    add(line, Severity::note,
                        name + " has no type T" + std::to_string(n) + ": there is no stone");
                }
            }
            return;
        }
        const int line = line_of("Stone", 'T', n);
        const std::int32_t item = stone_item(type);
        // The list's bounds come first because wald_picture, used in the next case, needs an item
        // inside the list. A type that is no stone type but still lands inside the list draws some
        // other picture instead of raising.
        if (item < 0 || item >= WaldItems) {
            add(line, Severity::error,
                name + ": type " + std::to_string(type) +
                    " makes every frame raise from the first one on: it asks for wald picture " +
                    std::to_string(item) + ", and " + list_range("wald", WaldItems));
        } else if (type < StoneHigh || type > StoneRubble) {
            add(line, Severity::error,
                name + ": type " + std::to_string(type) +
                    " is no stone type (1 to 6): it draws wald picture " + std::to_string(item) +
                    ", " + wald_picture(item) + ", and blocks nothing");
        }
        // Runs after a picture error too, so one stone can get a finding for its type and another
        // for its place.
        placement(line, name, stone_corner(s, n), s.StoneX[n], s.StoneY[n]);
    }

    void wall(int n) {
        const std::int32_t code = s.WallT[n];
        const std::string name = "wall " + std::to_string(n);
        if (code == 0) {
            if (line_of("Wall", 'T', n) == 0) {
                if (const int line = first_line_of("Wall", "XYG", n)) {
                    add(line, Severity::note,
                        name + " has no side code T" + std::to_string(n) + ": there is no wall");
                }
            }
            return;
        }
        const int code_line = line_of("Wall", 'T', n);
        // The side code decides only what blocks, and the picture number only what is drawn. They
        // are judged apart, so one wall can have a finding for each.
        if (code < WallBottomLeft || code > WallTopRight) {
            add(code_line, Severity::warning,
                name + ": side code " + std::to_string(code) +
                    " is none of 1 to 9: the wall never blocks, yet touching it still sets the "
                    "window title");
        }
        const int picture_line = line_of("Wall", 'G', n);
        // A missing G has no line of its own, so its finding goes to the side code's line, the key
        // that makes the wall exist.
        const int line = picture_line != 0 ? picture_line : code_line;
        const std::string picture = picture_line != 0
                                        ? "picture number " + std::to_string(s.WallG[n])
                                        : "no picture number G" + std::to_string(n) + ", so 0,";
        const std::int32_t item = wall_item(s.WallG[n]);
        if (item < 0 || item >= WaldItems) {
            add(line, Severity::error,
                name + ": " + picture +
                    " makes every frame raise from the first one on: it asks for wald picture " +
                    std::to_string(item) + ", and " + list_range("wald", WaldItems));
        } else if (s.WallG[n] < 1 || s.WallG[n] > WaldWalls) {
            // A wall without G has picture number 0, which is below 1: if its item is inside the
            // list it ends here, otherwise in the case above, so it is reported either way.
            add(line, Severity::error,
                name + ": " + picture + " is none of the wall pictures 1 to 9: it draws wald " +
                    "picture " + std::to_string(item) + ", " + wald_picture(item));
        }
        placement(code_line, name, wall_corner(s, n), s.WallX[n], s.WallY[n]);
    }

    // The tile's pixel position wraps, or lies off the ground.
    void placement(int line, const std::string& name, TileCorner c, std::int32_t column,
                   std::int32_t row) {
        // The product is taken in 64 bits, where it cannot wrap, and compared with the corner the
        // game computes. A difference on either axis means that the game's 32-bit position has
        // wrapped.
        const long long x = static_cast<long long>(column) * TilePitch;
        const long long y = static_cast<long long>(row) * TilePitch;
        const std::string tile =
            " on tile (" + std::to_string(column) + ", " + std::to_string(row) + ")";
        if (x != c.x || y != c.y) {
            add(line, Severity::warning,
                name + tile +
                    ": the tile's pixel position leaves the 32-bit range, so the game "
                    "draws and tests it at (" +
                    std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
            // The wrapped position has been reported, so testing it against the ground as well
            // would only add a second finding about the same cause.
            return;
        }
        off_ground(line, name + tile, c.x, c.y,
                   ", at pixel (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    }

    void off_ground(int line, const std::string& what, std::int32_t x, std::int32_t y,
                    const std::string& where = "") {
        // Only the upper left corner is tested, and the far edge is exclusive: a position of
        // GroundSpan is already outside, GroundSpan - 1 is not.
        if (x < 0 || y < 0 || x >= GroundSpan || y >= GroundSpan) {
            add(line, Severity::note,
                what + " lies outside the " + std::to_string(GroundSpan) + "x" +
                    std::to_string(GroundSpan) + " ground" + where);
        }
    }

    // The camera starts at (0, 0) and follows the player by at most the
    // top speed a tick, so a start off the first screen stays unseen for a
    // while.
    void off_first_screen(int line, const std::string& at) {
        // How far the player's picture lies wholly beyond one axis of the
        // screen.
        const auto beyond = [](long long v, long long picture, long long screen) {
            // Counts the pixels needed until one column or row of the picture shows. At x = -40 a
            // picture 40 wide ends just left of the screen and gives 1; x = -55 gives 40 less than
            // 55, plus 1, so 16. At the far side, v equal to the screen's size gives 1. Anything
            // partly visible gives 0.
            return v <= -picture ? -picture - v + 1 : (v >= screen ? v - screen + 1 : 0);
        };
        // The player is seen only once both axes are on the screen, so the larger distance counts,
        // not the sum.
        const long long distance = std::max(beyond(s.PlayerX, PlayerWidth, ScreenWidth),
                                            beyond(s.PlayerY, PlayerHeight, ScreenHeight));
        if (distance > 0) {
            // Rounds up to whole ticks: 16 pixels at 10 a tick make (16 + 9) / 10 = 2.
            const long long ticks = (distance + TopSpeed - 1) / TopSpeed;
            add(line, Severity::note,
                "the player starts" + at +
                    " off the first screen: the camera starts at (0, 0) and follows at most " +
                    std::to_string(TopSpeed) +
                    " pixels a tick, so the player is first seen after " + "at least " +
                    std::to_string(ticks) + (ticks == 1 ? " tick" : " ticks"));
        }
    }

    void enemy(int n) {
        const std::string name = "enemy " + std::to_string(n);
        const std::int32_t type = s.EnemyT[n];
        const int type_line = line_of("enemy", 'T', n);
        // 0 when the file gives none of the slot's keys, which keeps unused slots silent below. T
        // comes first because most findings are about the type.
        const int any_line = first_line_of("enemy", "TEXYS", n);
        // The size lookups of the tick take item EnemyT itself.
        if (type < 0 || type >= EnemyItems) {
            const int line = type_line != 0 ? type_line : any_line;
            // This stands before the hit points test, so an enemy that is never drawn is reported
            // as well. Slots above PunchSlots get no finding here; if they have hit points,
            // enemy_pictures still judges their type.
            if (n == 1) {
                add(line, Severity::error,
                    name + ": type " + std::to_string(type) +
                        " makes every tick raise from tick 1 on: the chase takes enemy 1's size "
                        "from Enemy picture " +
                        std::to_string(type) + ", and " + list_range("Enemy", EnemyItems));
            } else if (n <= PunchSlots) {
                add(line, Severity::error,
                    name + ": type " + std::to_string(type) +
                        " makes the tick of every punch's hit raise: the punch takes the size of "
                        "enemies 1 to 10 from Enemy picture EnemyT, and " +
                        list_range("Enemy", EnemyItems));
            }
        }
        if (s.EnemyE[n] <= 0) {
            if (any_line != 0) {
                const int e_line = line_of("enemy", 'E', n);
                // Tells an E that was written as 0 or less from one that is missing; the missing
                // one is reported at the slot's first given key.
                add(e_line != 0 ? e_line : any_line, Severity::note,
                    name +
                        (e_line != 0 ? " has " + std::to_string(s.EnemyE[n]) + " hit points"
                                     : " has no hit points E" + std::to_string(n)) +
                        ": it is not drawn and does no damage");
            }
        } else {
            // Without a T line the finding goes to E, the key that brings the enemy to life and so
            // gets its pictures drawn.
            enemy_pictures(n, type_line != 0 ? type_line : line_of("enemy", 'E', n));
            off_ground(any_line,
                       name + " at (" + std::to_string(s.EnemyX[n]) + ", " +
                           std::to_string(s.EnemyY[n]) + ")",
                       s.EnemyX[n], s.EnemyY[n]);
        }
        if (n > 1 && s.EnemyS[n] != 0) {
            add(line_of("enemy", 'S', n), Severity::note,
                name + ": S" + std::to_string(n) + " has no effect, only enemy 1 chases");
        }
    }

    // What a live enemy's frames draw: EnemyFrame is 0 before the first tick,
    // then runs 1 to 5.
    void enemy_pictures(int n, int line) {
        const std::int32_t type = s.EnemyT[n];
        const std::string name = "enemy " + std::to_string(n) + ": type " + std::to_string(type);
        auto raises = [&](int frame) {
            const std::int32_t item = enemy_item(type, frame);
            return item < 0 || item >= EnemyItems;
        };
        // Frame 0 is kept apart from the later ones because it is drawn only before the first
        // tick, so a type can fail there alone, later alone, or in both.
        const bool first_raises = raises(0);
        bool later_raise = false;
        std::vector<std::int32_t> empty;
        for (int f = 0; f <= EnemyLastFrame; ++f) {
            later_raise = later_raise || (f > 0 && raises(f));
            // Items outside the list are left out here: they raise, while an item inside the list
            // without a catalogue picture merely shows nothing.
            if (!raises(f) && !catalogue_fills("Enemy", enemy_item(type, f))) {
                empty.push_back(enemy_item(type, f));
            }
        }
        const std::string asks = " (Enemy pictures " + std::to_string(enemy_item(type, 0)) +
                                 " before the first tick, then " +
                                 std::to_string(enemy_item(type, 1)) + " to " +
                                 std::to_string(enemy_item(type, EnemyLastFrame)) + "; " +
                                 list_range("Enemy", EnemyItems) + ")";
        // The cases run from worst to mildest and only one finding is added. Missing pictures are
        // a warning of their own only when no frame raises.
        if (first_raises && later_raise) {
            add(line, Severity::error, name + " makes every frame raise" + asks);
        } else if (first_raises) {
            add(line, Severity::error,
                name + " makes the frames before the first tick raise" + asks +
                    (empty.empty() ? "" : ", and later shows no picture in some ticks"));
        } else if (later_raise) {
            add(line, Severity::error, name + " makes every frame from tick 1 on raise" + asks);
        } else if (!empty.empty()) {
            add(line, Severity::warning, name + " shows no picture in some ticks" + asks);
        }
    }

    // Stones and walls that share a tile.
    void shared_tiles() {
        std::map<std::pair<std::int32_t, std::int32_t>, std::string> taken;
        auto place = [&](std::int32_t column, std::int32_t row, const std::string& name, int line) {
            // try_emplace leaves the first name in place, so every later object on the tile is
            // compared with the first. With stones 2 and 5 and wall 5 on one tile, stone 5 and
            // wall 5 are both reported as sharing it with stone 2.
            const auto [it, inserted] = taken.try_emplace({column, row}, name);
            if (!inserted) {
                add(line, Severity::note,
                    name + " shares tile (" + std::to_string(column) + ", " + std::to_string(row) +
                        ") with " + it->second + "; both are drawn and tested");
            }
        };
        // Goes by slot number with the stone before the wall, so wall 1 takes a tile ahead of
        // stone 2, and the finding falls on stone 2.
        for (int n = 1; n <= LevelSlots; ++n) {
            if (s.StoneT[n] != 0) {
                place(s.StoneX[n], s.StoneY[n], "stone " + std::to_string(n),
                      first_line_of("Stone", "TXY", n));
            }
            if (s.WallT[n] != 0) {
                place(s.WallX[n], s.WallY[n], "wall " + std::to_string(n),
                      first_line_of("Wall", "TXYG", n));
            }
        }
    }

    void player_start() {
        // Takes the first start key, in the order of LevelStartKeys, that the file gives. Without
        // one the line is 0, but the start is still checked, since the player begins somewhere in
        // any case.
        const auto start_line = [&] {
            for (const LevelStartKey& k : LevelStartKeys) {
                const auto it = kept.find({cp1252_upper(k.section), cp1252_upper(k.key)});
                if (it != kept.end()) {
                    return it->second;
                }
            }
            return 0;
        }();
        const std::string at =
            " (" + std::to_string(s.PlayerX) + ", " + std::to_string(s.PlayerY) + ")";
        off_ground(start_line, "the player's start" + at, s.PlayerX, s.PlayerY);
        off_first_screen(start_line, at);
        for (int n = 1; n <= LevelSlots; ++n) {
            const std::int32_t type = s.StoneT[n];
            // At the start the player neither jumps nor stands on a stone.
            if (stone_type_blocks(type, s) && touches_stone(s, n, s.PlayerX, s.PlayerY)) {
                // A low stone or a heap can be walked across, so starting inside one is only a
                // note; the other blocking types hold the player and get a warning.
                const bool low = type == StoneLow || type == StoneHeap;
                add(start_line, low ? Severity::note : Severity::warning,
                    "the player starts" + at + " inside stone " + std::to_string(n) + " (type " +
                        std::to_string(type) + ")" +
                        (low ? ": it may block the first tick's step; then the player stands on it "
                               "and walks across"
                             : ": every step that still touches it is taken back"));
            }
            // Touching the wall is not enough: whether a side code blocks also depends on where
            // the player stands against the wall's corner.
            if (s.WallT[n] != 0 && touches_wall(s, n, s.PlayerX, s.PlayerY) &&
                side_code_blocks(s.WallT[n], wall_corner(s, n), s.PlayerX, s.PlayerY)) {
                add(start_line, Severity::warning,
                    "the player starts" + at + " inside wall " + std::to_string(n) +
                        " (side code " + std::to_string(s.WallT[n]) +
                        "): every step that still touches it there is taken back");
            }
        }
    }

    // The order shows in the result: check_level sorts stably by line, so findings on one line
    // stay in this order, and check_tiled_level does not sort them at all.
    void run() {
        player_start();
        for (int n = 1; n <= LevelSlots; ++n) {
            stone(n);
            wall(n);
            enemy(n);
        }
        shared_tiles();
    }
};

} // namespace

// Expects the state as the load left it, before any tick: the player's place is taken as the
// start, and the slots as what the file gave.
std::vector<Finding> check_slots(const GameState& s, const KeyLines& kept) {
    std::vector<Finding> findings;
    LevelCheck{s, kept, findings}.run();
    return findings;
}
