// Reading a Tiled map (JSON or TMX) into the level, in the desktop builds:
// the object layers Stones, Walls and Enemies by slot, the player's point
// from the layer Player, wherever groups nest them and whatever the case of
// their names. What Tiled hides is not played, layer offsets move the
// objects, templates and the placed tile's properties give an object's
// values. Every object the game cannot take as it stands is named in an
// issue; the map as a whole is refused only when it is no map at all.
#include "content/tiled_level.h"

#include "base/text_rules.h"
#include "content/level_file.h"
#include "content/tiled/tiled_documents.h"
#include "content/tiled/tiled_tilesets.h"
#include "platform/utf8_path.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

using nlohmann::json;

namespace {

// Findings past this many are counted, not kept.
constexpr std::size_t MaxIssues = 200;
// Tiled's flags on a tile object's gid: flipped across, flipped down,
// flipped diagonally (or rotated on a hexagonal map), the rest the tile.
constexpr std::uint32_t FlipBits = 0xF0000000U;
// Groups nest no deeper than the JSON's own depth.
constexpr int MaxGroupDepth = 32;

// Ties an object kind to the map layer its objects come from. The layer text has to equal the
// entry used in Reader::ReadLayers, because the walk files objects under that spelling and
// read_tiled_level looks them up by it.
struct KindLayer {
    LevelObjectKind kind;
    std::string_view layer;
};

// The order matters for the result: read_tiled_level goes through this table from front to back,
// so level.objects holds the stones first, then the walls, then the enemies, and their issues
// appear in the same order.
constexpr std::array<KindLayer, 3> KindLayers{{
    {LevelObjectKind::Stone, TiledStonesLayer},
    {LevelObjectKind::Wall, TiledWallsLayer},
    {LevelObjectKind::Enemy, TiledEnemiesLayer},
}};

// Writes `text` with its control characters as \xNN, so that a label stays
// on one line, and past 80 bytes cut at a character's start with
// "...".
std::string one_line(std::string_view text) {
    std::string out;
    constexpr std::string_view Hex = "0123456789ABCDEF";
    constexpr std::size_t MaxBytes = 80;
    if (text.size() > MaxBytes) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back until it
        // stands on a first byte. If a two-byte character fills bytes 79 and 80, the cut goes from
        // 80 to 79 and the whole character is dropped instead of half of it.
        std::size_t cut = MaxBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        // The shortened text is at most 80 bytes, so this calls itself no more than once. The
        // limit counts the bytes before escaping; a text full of control characters can come out
        // up to four times as long.
        return one_line(text.substr(0, cut)) + "...";
    }
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // The two hexadecimal digits are the high and the low half of the byte: a tab, 0x09,
        // becomes \x09 and a line feed, 0x0A, becomes \x0A. Bytes from 0x80 up pass unchanged,
        // which keeps UTF-8 names readable.
        if (u < 0x20 || u == 0x7F) {
            out += "\\x";
            out += Hex[u >> 4];
            out += Hex[u & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// The slot an object's properties give, when one is a whole number.
std::optional<double> given_slot(const json& object) {
    // This lookup serves labels only and stays silent about anything malformed. The strict
    // reading, with its issues and the check for 1 to LevelSlots, happens in Reader::read_object,
    // so a label may well show a slot such as 99 that is refused afterwards.
    const auto properties = object.find("properties");
    if (properties == object.end() || !properties->is_array()) {
        return std::nullopt;
    }
    for (const json& p : *properties) {
        // The is_object test has to come first, since value() throws on JSON that is no object.
        if (p.is_object() && p.value("name", json()) == "slot") {
            const json value = p.value("value", json());
            if (value.is_number() && std::trunc(value.get<double>()) == value.get<double>()) {
                return value.get<double>();
            }
        }
    }
    return std::nullopt;
}

// `Stones "boulder" (id 4, slot 3)`: the layer, the name, the id and the
// slot where the map gives them.
std::string object_label(std::string_view layer, const json& object) {
    std::string label(layer);
    // The label is built before the object has been checked, so each part is added only if it has
    // the expected type. An element that is no object gets the bare layer name.
    if (!object.is_object()) {
        return label;
    }
    const auto name = object.find("name");
    if (name != object.end() && name->is_string() && !name->get_ref<const std::string&>().empty()) {
        label += " \"" + one_line(name->get_ref<const std::string&>()) + "\"";
    }
    std::vector<std::string> numbers;
    const auto id = object.find("id");
    if (id != object.end() && id->is_number_integer()) {
        numbers.push_back("id " + std::to_string(id->get<std::int64_t>()));
    }
    // The bound keeps the conversion to a 64-bit integer defined; a double beyond that range must
    // not be cast. A slot that large is simply missing from the label.
    if (const std::optional<double> slot = given_slot(object); slot && std::fabs(*slot) < 1e15) {
        numbers.push_back("slot " + std::to_string(static_cast<std::int64_t>(*slot)));
    }
    if (!numbers.empty()) {
        // The list holds the id, the slot or both, so front and back cover all cases: two entries
        // give "(id 4, slot 3)", a single one gives "(id 4)" or "(slot 3)".
        label += " (" + numbers.front() + (numbers.size() > 1 ? ", " + numbers.back() : "") + ")";
    }
    return label;
}

// A number as JSON writes it, a whole one without a fraction.
std::string number_text(double v) {
    // Below 1e15 a whole double converts to a 64-bit integer exactly. 32.0 is written "32", where
    // the JSON dump would write "32.0"; 32.5 takes the dump and stays "32.5".
    if (std::trunc(v) == v && std::fabs(v) < 1e15) {
        return std::to_string(static_cast<std::int64_t>(v));
    }
    return json(v).dump();
}

// An object as the layer walk found it: its template's values under its
// own, moved by the offsets of its layer and groups, with the tile it shows.
struct Placed {
    // The map's object, or the one a template or an offset made of it.
    const json* source = nullptr;
    // Filled only when a template or a layer offset alters the object, so an untouched object
    // costs no copy.
    std::optional<json> changed;
    std::string layer;
    // The placed tile's properties and size, when its tileset is read.
    const json* tile_properties = nullptr;
    std::optional<std::pair<double, double>> tile_size;
    // The flip bits cut out of the gid, still at their places in it; 0 means the picture is not
    // flipped.
    std::uint32_t flips = 0;

    // The choice is made at each call instead of keeping a pointer to `changed`, so a Placed can
    // be moved into a vector without leaving `source` pointing into the old place. A reference
    // taken from here does not survive such a move. Without `changed`, the map's JSON has to be
    // alive.
    const json& object() const { return changed ? *changed : *source; }
};

// The property of a placed tile that gives each kind's value, and the
// object property it stands for.
struct TileMeaning {
    // `property` has to be a name that tiled_properties lists for `kind`; take_tile_meaning skips
    // an entry whose name it does not find there.
    LevelObjectKind kind;
    std::string_view tile_property;
    std::string_view property;
};

constexpr std::array<TileMeaning, 3> TileMeanings{{
    {LevelObjectKind::Stone, TiledStoneTypeTileProperty, "type"},
    {LevelObjectKind::Wall, TiledWallPictureTileProperty, "picture"},
    {LevelObjectKind::Enemy, TiledEnemyTypeTileProperty, "type"},
}};

// Carries one map through its stages: read_tilesets, then walk, which gathers the objects by layer
// as Placed, then read_player and read_kind, which check them and fill the level, and finish at
// the end. Trouble with one object goes through issue() and reading continues; a broken layer
// structure throws TiledMapError out of walk. The level is held by reference, so it must outlive
// the Reader.
class Reader {
  public:
    Reader(TiledLevel& level, std::filesystem::path folder)
        : level_(level), folder_(std::move(folder)) {}

    void issue(TiledIssue::Severity severity, std::string message) {
        if (level_.issues.size() < MaxIssues) {
            level_.issues.push_back({severity, std::move(message)});
            return;
        }
        // Beyond the limit only the number and the gravest severity survive, so the closing line
        // can still signal an error among the findings left out. Taking the maximum relies on
        // Severity's values rising from note to error.
        ++left_out_;
        worst_left_out_ = std::max(worst_left_out_, severity);
    }

    // Says how many findings past the first MaxIssues were left out.
    void finish() {
        // This line goes straight into the list, since issue() would count it as one more left
        // out. With 203 findings the list ends up with 201 entries: the first 200 and one saying
        // that 3 more are left out. It has to run after every other stage.
        if (left_out_ > 0) {
            level_.issues.push_back({worst_left_out_, std::to_string(left_out_) +
                                                          " more findings are left out: the "
                                                          "first " +
                                                          std::to_string(MaxIssues) +
                                                          " are shown"});
        }
    }

    // The finite number `key` of an object (0 when it is left out);
    // nothing, and an error, for anything else.
    std::optional<double> finite_number(const json& object, const char* key,
                                        const std::string& label) {
        // A missing key counts as 0 and raises no issue; a key that is present with the wrong type
        // costs the object its place in the level.
        const auto it = object.find(key);
        if (it == object.end()) {
            return 0.0;
        }
        if (!it->is_number()) {
            issue(TiledIssue::Severity::error, label + ": its " + key + " is " + it->type_name() +
                                                   ", not a number: the object is left out");
            return std::nullopt;
        }
        const double v = it->get<double>();
        if (!std::isfinite(v)) {
            issue(TiledIssue::Severity::error,
                  label + ": its " + key + " is no finite number: the object is left out");
            return std::nullopt;
        }
        return v;
    }

    // A position in whole units of `unit` pixels, rounded to the nearest
    // as the import rounds it; the issue says which way.
    std::optional<std::int32_t> position(const json& object, const char* key, int unit,
                                         const std::string& label) {
        const std::optional<double> pixels = finite_number(object, key, label);
        if (!pixels) {
            return std::nullopt;
        }
        // Rounding happens in units, not in pixels, so with a unit of several pixels the result is
        // a column or row number. std::round takes halves away from zero: 2.5 units become 3 and
        // -2.5 become -3.
        const double units = *pixels / unit;
        const double rounded = std::round(units);
        // The test comes before the cast because converting a double outside the 32-bit range is
        // undefined. It works on the absolute value, so -2147483648 is refused as well, although
        // the type could hold it.
        if (std::fabs(rounded) > std::numeric_limits<std::int32_t>::max()) {
            issue(TiledIssue::Severity::error, label + ": its " + key + " " + number_text(*pixels) +
                                                   " lies past the game's 32-bit positions: the "
                                                   "object is left out");
            return std::nullopt;
        }
        // Serves the wording alone: "x" is told as left, right and column, any other key as up,
        // down and row.
        const bool horizontal = std::string_view(key) == "x";
        if (rounded != units) {
            // The screen's y axis points down, so a larger y is reported as "down". An enemy at y
            // 12.4 is rounded "up to pixel 12", one at 12.6 "down to pixel 13".
            const bool up = rounded > units;
            const std::string way = horizontal ? (up ? "right" : "left") : (up ? "down" : "up");
            const std::string what = unit == 1    ? std::string("pixel ")
                                     : horizontal ? "column "
                                                  : "row ";
            issue(TiledIssue::Severity::warning,
                  label + ": its " + key + " " + number_text(*pixels) + " is off the " +
                      (unit == 1 ? "pixel grid" : "tile grid") + ": rounded " + way + " to " +
                      what + number_text(rounded) + " (" + key + " " + number_text(rounded * unit) +
                      ")");
        } else if (std::fabs(*pixels) > TiledExactPixels) {
            // Reached only by positions that lie on the grid, so a position gets at most one of
            // the two warnings. The value is used as read.
            issue(TiledIssue::Severity::warning,
                  label + ": its " + key + " " + number_text(*pixels) +
                      " is more than Tiled holds exactly: its TMX save keeps six digits");
        }
        return static_cast<std::int32_t>(rounded);
    }

    // An int property's value; nothing (and an error) for anything else.
    std::optional<std::int32_t> property_value(const json& property, const std::string& name,
                                               const std::string& label) {
        const auto value = property.find("value");
        // A JSON number with a fraction part of zero counts as whole, so 3.0 is taken as 3 while
        // 3.5 is refused. The order of the tests guards get(), which throws for a value that is
        // not a number.
        const bool whole = value != property.end() && value->is_number() &&
                           std::isfinite(value->get<double>()) &&
                           std::trunc(value->get<double>()) == value->get<double>();
        if (!whole) {
            issue(TiledIssue::Severity::error, label + ": its property " + one_line(name) +
                                                   " is no whole number: the object is left out");
            return std::nullopt;
        }
        const double v = value->get<double>();
        // Both limits are exact as doubles, and the comparison comes before the cast at the end,
        // which would be undefined outside them. Unlike in position, the smallest 32-bit value is
        // allowed here.
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            issue(TiledIssue::Severity::error, label + ": its property " + one_line(name) + " " +
                                                   number_text(v) +
                                                   " is past the game's 32-bit values: the object "
                                                   "is left out");
            return std::nullopt;
        }
        const auto type = property.find("type");
        // A wrong or missing type is a warning and not a refusal: the number has already proved
        // whole and in range, so a float property holding 4 still gives 4.
        if (type == property.end() || !type->is_string() || *type != "int") {
            issue(TiledIssue::Severity::warning,
                  label + ": its property " + one_line(name) +
                      " is not an int property, so Tiled may not hold it exactly: read as " +
                      number_text(v));
        }
        return static_cast<std::int32_t>(v);
    }

    // An object of a stone, wall or enemy layer, with its slot (0: none
    // given), or nothing when it is left out.
    struct Candidate {
        LevelObject object;
        std::string label;
    };

    std::optional<Candidate> read_object(LevelObjectKind kind, const Placed& placed) {
        const json& object = placed.object();
        const std::string& layer = placed.layer;
        const std::string label = object_label(layer, object);
        if (!object.is_object()) {
            issue(TiledIssue::Severity::error, layer + ": an object that is " + object.type_name() +
                                                   ", not an object: it is left out");
            return std::nullopt;
        }
        // Enemies are placed by the pixel, stones and walls by the tile, so the same x yields a
        // pixel position for the one and a column for the others.
        const int unit = kind == LevelObjectKind::Enemy ? 1 : TiledTileSize;
        // Both coordinates are read before either is tested, so an object with two bad ones gets
        // both errors in one run.
        const std::optional<std::int32_t> x = position(object, "x", unit, label);
        const std::optional<std::int32_t> y = position(object, "y", unit, label);
        if (!x || !y) {
            return std::nullopt;
        }
        shown_as_placed(placed, label);
        Candidate c;
        c.label = label;
        c.object.kind = kind;
        // The letters match the level file's keys. X and Y go in first and the known properties
        // follow in the order of tiled_properties, whatever their order in the map.
        c.object.values = {{'X', *x}, {'Y', *y}};
        const std::vector<TiledProperty> known = tiled_properties(kind);
        // Runs parallel to `known`, index for index. An empty entry means the object did not say,
        // which has to stay distinct from a given 0 until the tile has had its turn and the
        // default is filled in.
        std::vector<std::optional<std::int32_t>> given(known.size());
        const auto properties = object.find("properties");
        if (properties != object.end() && !properties->is_array()) {
            issue(TiledIssue::Severity::error,
                  label + ": its properties are no list: the object is left out");
            return std::nullopt;
        }
        if (properties != object.end()) {
            for (const json& property : *properties) {
                const auto name = property.is_object() ? property.find("name") : property.end();
                if (!property.is_object() || name == property.end() || !name->is_string()) {
                    issue(TiledIssue::Severity::error,
                          label + ": a property without a name: the object is left out");
                    return std::nullopt;
                }
                const std::string& n = name->get_ref<const std::string&>();
                const auto it = std::find_if(known.begin(), known.end(),
                                             [&](const TiledProperty& p) { return p.name == n; });
                // Unknown properties are skipped before their value is looked at, so a text or
                // colour property the map's maker added does not cost the object its place. For a
                // property without a type the note says "string".
                if (n != "slot" && it == known.end()) {
                    const auto type = property.find("type");
                    const std::string type_text = type != property.end() && type->is_string()
                                                      ? type->get<std::string>()
                                                      : "string";
                    issue(TiledIssue::Severity::note, label + ": the game does not know its " +
                                                          one_line(type_text) + " property " +
                                                          one_line(n) + ": it is skipped");
                    continue;
                }
                const std::optional<std::int32_t> v = property_value(property, n, label);
                if (!v) {
                    return std::nullopt;
                }
                if (n == "slot") {
                    // read_kind uses the slot as an array index, so this range check is what keeps
                    // that index within 1 to LevelSlots. A value of 0 must not pass either, since
                    // it stands for no slot given.
                    if (*v < 1 || *v > LevelSlots) {
                        issue(TiledIssue::Severity::error,
                              label + ": its slot " + std::to_string(*v) + " is not 1 to " +
                                  std::to_string(LevelSlots) + ": the object is left out");
                        return std::nullopt;
                    }
                    c.object.slot = *v;
                    continue;
                }
                // If the object names a property twice, the later value replaces the earlier one.
                given[static_cast<std::size_t>(it - known.begin())] = *v;
            }
        }
        // Has to come after the object's own properties, which it overrides and compares with, and
        // before the defaults below, which would otherwise look like values the object gave.
        take_tile_meaning(kind, placed, label, known, given);
        for (std::size_t i = 0; i < known.size(); ++i) {
            c.object.values.emplace_back(known[i].letter,
                                         given[i].value_or(known[i].default_value));
        }
        return c;
    }

    // The value the placed tile gives its kind; where the object's own
    // property says otherwise, the picture Tiled shows wins.
    void take_tile_meaning(LevelObjectKind kind, const Placed& placed, const std::string& label,
                           const std::vector<TiledProperty>& known,
                           std::vector<std::optional<std::int32_t>>& given) {
        if (placed.tile_properties == nullptr || !placed.tile_properties->is_array()) {
            return;
        }
        for (const TileMeaning& m : TileMeanings) {
            if (m.kind != kind) {
                continue;
            }
            for (const json& p : *placed.tile_properties) {
                if (!p.is_object() || p.value("name", json()) != m.tile_property) {
                    continue;
                }
                // The tile's value goes through the same checks as the object's own, with the
                // label telling the two apart in the issues. A tile value that fails them changes
                // nothing in `given`.
                const std::optional<std::int32_t> v =
                    property_value(p, std::string(m.tile_property), label + "'s tile");
                const auto it =
                    std::find_if(known.begin(), known.end(),
                                 [&](const TiledProperty& k) { return k.name == m.property; });
                if (!v || it == known.end()) {
                    continue;
                }
                std::optional<std::int32_t>& g =
                    given[static_cast<std::size_t>(it - known.begin())];
                // The warning is kept for a real conflict. An object saying type 2 on a tile of
                // type 5 is warned about and becomes 5; one that says nothing, or says 5 itself,
                // becomes 5 quietly.
                if (g && *g != *v) {
                    issue(TiledIssue::Severity::warning,
                          label + ": its picture is that of " + std::string(m.property) + " " +
                              std::to_string(*v) + ", its property " + std::string(m.property) +
                              " says " + std::to_string(*g) +
                              ": the picture wins, as Tiled shows it");
                }
                g = *v;
            }
        }
    }

    // Flips, rotation and a size other than the picture's, which Tiled
    // shows and the game cannot.
    void shown_as_placed(const Placed& placed, const std::string& label) {
        if (placed.flips != 0) {
            issue(TiledIssue::Severity::warning,
                  label + ": its picture is flipped in Tiled: the game draws it unflipped");
        }
        if (const double r = number_or(placed.object(), "rotation", 0); r != 0) {
            issue(TiledIssue::Severity::warning, label + ": it is rotated by " + number_text(r) +
                                                     " degrees in Tiled: the game draws it "
                                                     "upright");
        }
        if (placed.tile_size) {
            // The picture's own size stands in for a missing width or height, so an object without
            // them does not count as resized.
            const double w = number_or(placed.object(), "width", placed.tile_size->first);
            const double h = number_or(placed.object(), "height", placed.tile_size->second);
            if (w != placed.tile_size->first || h != placed.tile_size->second) {
                issue(TiledIssue::Severity::warning,
                      label + ": it is resized to " + number_text(w) + "x" + number_text(h) +
                          " in Tiled: the game draws its picture at its own " +
                          number_text(placed.tile_size->first) + "x" +
                          number_text(placed.tile_size->second));
            }
        }
    }

    void read_kind(LevelObjectKind kind, std::string_view layer,
                   const std::vector<Placed>& objects) {
        // Complete before any pointer into it is taken: `taken` and `waiting` hold addresses of
        // its elements, which a later push_back could move.
        std::vector<Candidate> candidates;
        for (const Placed& placed : objects) {
            if (std::optional<Candidate> c = read_object(kind, placed)) {
                candidates.push_back(std::move(*c));
            }
        }
        // Given slots first, in map order; the first object of a slot keeps
        // it, the others take the first free ones, as new objects do.
        std::array<const Candidate*, LevelSlots + 1> taken{};
        std::vector<Candidate*> waiting;
        // Marks the slots handed out here and not given by the map, so the final label can tell
        // the new slot along with the one the map states.
        std::array<bool, LevelSlots + 1> moved{};
        for (Candidate& c : candidates) {
            // Objects with slots 3, none and 3 go like this: the first keeps 3, the second and the
            // third wait, and the next loop gives them 1 and 2. Placing the given slots first
            // keeps a waiting object from taking a slot that a later object asks for.
            const auto slot = static_cast<std::size_t>(c.object.slot);
            if (slot == 0) {
                waiting.push_back(&c);
            } else if (taken.at(slot) != nullptr) {
                issue(TiledIssue::Severity::warning,
                      c.label + ": slot " + std::to_string(slot) + " is " + taken.at(slot)->label +
                          "'s already: it takes the first free slot");
                waiting.push_back(&c);
            } else {
                taken.at(slot) = &c;
            }
        }
        // `free` only moves forward. Slots are filled and not released, so all slots before it are
        // known to be taken and the search need not start over for each object.
        std::size_t free = 1;
        for (Candidate* c : waiting) {
            while (free <= LevelSlots && taken.at(free) != nullptr) {
                ++free;
            }
            // Once the slots run out `free` stays past the end, so each object still waiting gets
            // its own error.
            if (free > LevelSlots) {
                issue(TiledIssue::Severity::error,
                      c->label + ": more than " + std::to_string(LevelSlots) + " objects in " +
                          std::string(layer) + ", and the game reads " +
                          std::to_string(LevelSlots) + ": it is left out");
                continue;
            }
            // A slot other than 0 here means the object lost its slot to an earlier one. That was
            // already warned about, so the note just names the slot it gets; this must be asked
            // before the slot is overwritten below.
            if (c->object.slot == 0) {
                issue(TiledIssue::Severity::note, c->label + ": no slot given: it takes slot " +
                                                      std::to_string(free) +
                                                      ", the first free one");
            } else {
                issue(TiledIssue::Severity::note,
                      c->label + ": it takes slot " + std::to_string(free));
            }
            c->object.slot = static_cast<int>(free);
            taken.at(free) = c;
            moved.at(free) = true;
        }
        // Goes by slot and not by map order, so the level's objects come out sorted by slot within
        // their kind. Index 0 is never filled, as slots count from 1.
        for (std::size_t slot = 1; slot <= LevelSlots; ++slot) {
            if (const Candidate* c = taken.at(slot)) {
                LevelObject o = c->object;
                o.label =
                    moved.at(slot) ? c->label + ", now slot " + std::to_string(slot) : c->label;
                level_.objects.push_back(std::move(o));
            }
        }
    }

    void read_player(const std::vector<Placed>& objects) {
        for (const Placed& placed : objects) {
            const json& object = placed.object();
            const std::string label = object_label(placed.layer, object);
            if (!object.is_object()) {
                issue(TiledIssue::Severity::error,
                      placed.layer + ": an object that is no object is left out");
                continue;
            }
            // The label doubles as the mark that a start was found: object_label begins with the
            // layer's name, so a player that was taken leaves it non-empty.
            if (!level_.player_label.empty()) {
                issue(TiledIssue::Severity::error, label + ": the player starts at " +
                                                       level_.player_label +
                                                       " already: this one is left out");
                continue;
            }
            const std::optional<std::int32_t> x = position(object, "x", 1, label);
            const std::optional<std::int32_t> y = position(object, "y", 1, label);
            // An object with a bad coordinate sets nothing, not even the label, so the next object
            // of the layer can still become the start.
            if (x && y) {
                level_.pos_x = *x;
                level_.pos_y = *y;
                level_.player_label = label;
            }
        }
    }

    // The map's tilesets, external ones read from the map's folder.
    void read_tilesets(const json& map) {
        const auto tilesets = map.find("tilesets");
        if (tilesets == map.end() || !tilesets->is_array()) {
            return;
        }
        for (const json& tileset : *tilesets) {
            if (!tileset.is_object()) {
                continue;
            }
            // The first gid belongs to the map's entry even when the tileset is an external file,
            // so it is read here and handed on with the loaded document.
            const auto first = whole_or_zero(tileset, "firstgid");
            const auto source = tileset.find("source");
            if (source == tileset.end() || !source->is_string()) {
                map_tilesets_.push_back(tileset_ref(first, tileset));
                continue;
            }
            // Without a folder there is nothing a relative name could be resolved against. Such
            // tilesets are passed over without an issue, and their tiles are not looked up.
            if (folder_.empty()) {
                continue;
            }
            if (const json* set = external(folder_, source->get<std::string>(), "tileset")) {
                map_tilesets_.push_back(tileset_ref(first, *set));
            }
        }
    }

    // The file `name` beside `base`, or nothing and a warning.
    const json* external(const std::filesystem::path& base, const std::string& name,
                         const char* what) {
        const std::filesystem::path path = base / utf8_path(name);
        std::error_code ec;
        // Asked before loading so that a missing file gets a message telling what it means for the
        // objects, apart from a file that is there but unreadable. The error_code form does not
        // throw; a failed query counts as not there.
        if (!std::filesystem::exists(path, ec)) {
            if (std::string_view(what) == "tileset") {
                issue(TiledIssue::Severity::warning,
                      "the tileset " + one_line(name) +
                          " is not there: Tiled shows its objects without pictures, "
                          "and the game plays them as ever");
            } else {
                issue(TiledIssue::Severity::warning, "the " + std::string(what) + " " +
                                                         one_line(name) +
                                                         " is not there: its objects take "
                                                         "their own values only");
            }
            return nullptr;
        }
        std::string failure;
        // TiledFiles remembers failures too, so a broken file is not parsed again, but the warning
        // is raised at each call. A document returned from here is sure to be a JSON object, which
        // lets callers use find and value directly.
        const json* document = files_.load(path, failure);
        if (document == nullptr) {
            issue(TiledIssue::Severity::warning, "the " + std::string(what) + " " + one_line(name) +
                                                     " cannot be read: " + failure);
        } else if (!document->is_object()) {
            issue(TiledIssue::Severity::warning,
                  "the " + std::string(what) + " " + one_line(name) + " is no Tiled " + what);
            return nullptr;
        }
        return document;
    }

    // The layers of `layers`, groups walked into with their offsets added;
    // the objects of the four layers the game reads are kept by name.
    void walk(const json& layers, double dx, double dy, int depth) {
        // The map's own layer list is depth 1. The limit bounds the recursion of this method,
        // whose depth the file decides.
        if (depth > MaxGroupDepth) {
            throw TiledMapError("its groups nest deeper than " + std::to_string(MaxGroupDepth) +
                                " levels");
        }
        for (const json& layer : layers) {
            if (!layer.is_object()) {
                throw TiledMapError("a layer is " + std::string(layer.type_name()) +
                                    ", not a layer");
            }
            const auto name = layer.find("name");
            const auto type = layer.find("type");
            const std::string name_text =
                name != layer.end() && name->is_string() ? name->get<std::string>() : "";
            const auto visible = layer.find("visible");
            // Only an explicit false hides a layer. One where `visible` is missing is played, and
            // unseen_in_tiled reports it.
            const bool hidden = visible != layer.end() && visible->is_boolean() && !*visible;
            // Offsets add up on the way down: a layer with offsetx 8 in a group with offsetx 32
            // moves its objects by 40. Each layer starts from dx and dy, so siblings do not affect
            // one another.
            const double x = dx + number_or(layer, "offsetx", 0);
            const double y = dy + number_or(layer, "offsety", 0);
            if (type != layer.end() && *type == "group") {
                const auto children = layer.find("layers");
                if (children == layer.end() || !children->is_array()) {
                    throw TiledMapError("the group layer " + one_line(name_text) +
                                        " has no layer list");
                }
                // A hidden group is not entered at all, so its inner layers raise no issues, and a
                // Player layer inside it does not count as present.
                if (hidden) {
                    issue(TiledIssue::Severity::note, "the group layer " + one_line(name_text) +
                                                          " is hidden in Tiled: none of it is "
                                                          "played");
                } else {
                    unseen_in_tiled("the group layer " + one_line(name_text), layer);
                    walk(*children, x, y, depth + 1);
                }
                continue;
            }
            // The comparison ignores case, but the spelling from ReadLayers is used from here on,
            // so "walls" and "WALLS" both count as the walls layer.
            const std::string folded = fold_case(name_text);
            const auto read =
                std::find_if(ReadLayers.begin(), ReadLayers.end(),
                             [&](std::string_view n) { return fold_case(n) == folded; });
            const bool objects = type != layer.end() && *type == "objectgroup";
            // Set before the layer's type and visibility are looked at. A hidden Player layer, or
            // one that is no object layer, gets its own finding and not also the one that the map
            // has no Player layer.
            if (read != ReadLayers.end() && *read == TiledPlayerLayer) {
                player_layer_ = true;
            }
            if (!objects) {
                if (read != ReadLayers.end()) {
                    issue(TiledIssue::Severity::error,
                          "the layer " + one_line(name_text) +
                              " is no object layer: the game reads none of it");
                }
                continue;
            }
            // The list is checked even for layers the game does not read or that are hidden: an
            // object layer without one means the map's structure is broken, which refuses the map
            // as a whole.
            const auto list = layer.find("objects");
            if (list == layer.end() || !list->is_array()) {
                throw TiledMapError("the object layer " + one_line(name_text) +
                                    " has no object list");
            }
            if (read == ReadLayers.end()) {
                if (!list->empty()) {
                    issue(TiledIssue::Severity::warning,
                          "the object layer " + one_line(name_text) +
                              " is not read: the game reads Stones, Walls, Enemies and Player");
                }
                continue;
            }
            if (hidden) {
                if (!list->empty()) {
                    issue(TiledIssue::Severity::note, "the layer " + one_line(name_text) +
                                                          " is hidden in Tiled: its objects are "
                                                          "not played");
                }
                continue;
            }
            if (!list->empty()) {
                unseen_in_tiled("the layer " + one_line(name_text), layer);
            }
            // Layers of the same name, in different groups or differing in case, add to one list,
            // in the order the walk meets them. That order decides which object keeps a slot two
            // of them ask for.
            std::vector<Placed>& kept = by_layer_[std::string(*read)];
            for (const json& object : *list) {
                if (std::optional<Placed> p = place(object, one_line(name_text), x, y)) {
                    kept.push_back(std::move(*p));
                }
            }
        }
    }

    // Handed out for writing, because read_tiled_level looks up with operator[], which adds an
    // empty list for a layer the map does not have.
    std::map<std::string, std::vector<Placed>, std::less<>>& by_layer() { return by_layer_; }
    bool player_layer() const { return player_layer_; }

  private:
    // Tiled's JSON reader takes a layer without `visible` as hidden and one
    // without `opacity` as wholly transparent, though its own saves always
    // write both: such a layer, which only another program writes, is
    // played and named.
    void unseen_in_tiled(const std::string& what, const json& layer) {
        const auto visible = layer.find("visible");
        const auto opacity = layer.find("opacity");
        std::vector<std::string> missing;
        if (visible == layer.end() || !visible->is_boolean()) {
            missing.emplace_back("no visible");
        }
        if (opacity == layer.end() || !opacity->is_number() || opacity->get<double>() <= 0) {
            missing.emplace_back("no opacity above 0");
        }
        if (!missing.empty()) {
            issue(TiledIssue::Severity::warning,
                  what + " has " + missing.front() +
                      (missing.size() > 1 ? " and " + missing.back() : std::string()) +
                      ", so Tiled does not show it: the game plays it all the same");
        }
    }

    // The layer Player, then the kinds' layers.
    static constexpr std::array<std::string_view, 4> ReadLayers = {
        TiledPlayerLayer, TiledStonesLayer, TiledWallsLayer, TiledEnemiesLayer};

    // The object as the game takes it, or nothing when Tiled hides it.
    std::optional<Placed> place(const json& object, const std::string& layer, double dx,
                                double dy) {
        Placed p;
        p.layer = layer;
        p.source = &object;
        if (!object.is_object()) {
            // Passed on as it is, so that read_object or read_player reports it. Returning nothing
            // would drop it without an issue.
            return p;
        }
        // The tilesets a gid is looked up in. Gids are numbered per document, so this has to
        // follow the document the gid comes from.
        const std::vector<TilesetRef>* sets = &map_tilesets_;
        if (const auto t = object.find("template"); t != object.end() && t->is_string()) {
            if (const Template* from = template_of(t->get<std::string>())) {
                // Starts from a copy of the template's object and lays the instance's keys over
                // it. Properties are merged one by one, since replacing the whole list would lose
                // those the instance does not repeat.
                json merged = *from->object;
                for (const auto& [key, value] : object.items()) {
                    if (key == "properties" && value.is_array() && merged.contains(key) &&
                        merged[key].is_array()) {
                        merge_properties(merged[key], value);
                    } else if (key != "template") {
                        merged[key] = value;
                    }
                }
                p.changed = std::move(merged);
                // The gid then came from the template and counts in the template's own tileset;
                // looked up among the map's tilesets it could name a different tile.
                if (!object.contains("gid")) {
                    sets = &from->tilesets;
                }
            }
        }
        // Tested on the merged object, so an instance may show what its template hides, or hide
        // what it shows.
        const auto visible = p.object().find("visible");
        if (visible != p.object().end() && visible->is_boolean() && !*visible) {
            issue(TiledIssue::Severity::note,
                  object_label(layer, p.object()) + ": it is hidden in Tiled: it is not played");
            return std::nullopt;
        }
        for (const auto& [key, shift] : {std::pair{"x", dx}, std::pair{"y", dy}}) {
            const auto it = p.object().find(key);
            if (shift != 0 && it != p.object().end() && it->is_number()) {
                if (!p.changed) {
                    // The copy is made at the first shift that applies. `it` still points into the
                    // map's object, which the copy leaves alone, so its value can be read
                    // afterwards; the second key then works on the same copy.
                    p.changed = object;
                }
                (*p.changed)[key] = it->get<double>() + shift;
            }
        }
        if (const auto gid = p.object().find("gid");
            gid != p.object().end() && gid->is_number_integer()) {
            // The conversion keeps the low 32 bits, flips included. A gid of 2147483653 is
            // 0x80000005: the flips become 0x80000000 and the tile looked up is 5.
            const auto raw = static_cast<std::uint32_t>(gid->get<std::int64_t>());
            p.flips = raw & FlipBits;
            const PlacedTile tile = find_tile(*sets, raw & ~FlipBits);
            p.tile_properties = tile.properties;
            p.tile_size = tile.size;
        }
        return p;
    }

    // The instance's properties over the template's, by name.
    static void merge_properties(json& into, const json& own) {
        // An instance's `type` of 5 takes the place of the template's 2, with the template's order
        // kept; a name the template lacks goes to the end. The whole entry is replaced, so the
        // instance's declared type comes along with its value.
        for (const json& property : own) {
            const auto same = std::find_if(into.begin(), into.end(), [&](const json& p) {
                return p.is_object() && property.is_object() &&
                       p.value("name", json()) == property.value("name", json());
            });
            if (same != into.end()) {
                *same = property;
            } else {
                into.push_back(property);
            }
        }
    }

    // A template's object and the tilesets its gid counts in.
    struct Template {
        // In its document, which the map's files keep.
        const json* object = nullptr;
        std::vector<TilesetRef> tilesets;
    };

    const Template* template_of(const std::string& name) {
        if (const auto it = templates_.find(name); it != templates_.end()) {
            return it->second.get();
        }
        // The empty entry is made before anything can fail. A template that cannot be used
        // therefore stays in the map as null, and further objects naming it get null from the
        // lookup above without repeating the warnings. References into a std::map stay valid as it
        // grows, so `slot` can be filled at the end.
        auto& slot = templates_[name];
        if (folder_.empty()) {
            return nullptr;
        }
        const json* document = external(folder_, name, "template");
        if (document == nullptr) {
            return nullptr;
        }
        const auto object = document->find("object");
        if (document->value("type", json()) != "template" || object == document->end() ||
            !object->is_object()) {
            issue(TiledIssue::Severity::warning,
                  "the template " + one_line(name) + " is no Tiled template");
            return nullptr;
        }
        auto t = std::make_unique<Template>();
        t->object = &*object;
        if (const auto set = document->find("tileset");
            set != document->end() && set->is_object()) {
            const auto first = whole_or_zero(*set, "firstgid");
            const auto source = set->find("source");
            // A template names its tileset relative to its own file, not to the map. With the
            // template "objects/rock.tx" the source "../tiles.tsx" is sought from the folder
            // "objects"; TiledFiles tidies the path, so the map's own "tiles.tsx" is the same
            // document and is read once.
            const std::filesystem::path beside = (folder_ / utf8_path(name)).parent_path();
            if (source != set->end() && source->is_string()) {
                if (const json* tiles = external(beside, source->get<std::string>(), "tileset")) {
                    t->tilesets.push_back(tileset_ref(first, *tiles));
                }
            }
        }
        slot = std::move(t);
        return slot.get();
    }

    TiledLevel& level_;
    std::filesystem::path folder_;
    // Owns the documents that Template::object points into, so it has to live as long as
    // templates_ is used.
    TiledFiles files_;
    std::vector<TilesetRef> map_tilesets_;
    // Held by unique_ptr so that a Template's address stays put and null can record a template
    // that was of no use.
    std::map<std::string, std::unique_ptr<Template>> templates_;
    // Keyed by the spelling in ReadLayers, not by the name in the map.
    std::map<std::string, std::vector<Placed>, std::less<>> by_layer_;
    bool player_layer_ = false;
    std::size_t left_out_ = 0;
    TiledIssue::Severity worst_left_out_ = TiledIssue::Severity::note;
};

} // namespace

TiledLevel read_tiled_level(std::string_view text, const std::filesystem::path& folder) {
    // Has to outlive the Reader: the Placed entries point to objects inside it. Declared first, it
    // is destroyed last.
    const json map = parse_tiled_document(text);
    if (!map.is_object()) {
        throw TiledMapError(std::string("it is ") + map.type_name() + ", not a Tiled map");
    }
    // A map without a type is let through and judged by its layers; only a type that says
    // something else is refused.
    if (const auto type = map.find("type"); type != map.end() && *type != "map") {
        throw TiledMapError("its type is " + one_line(type->dump()) + ", not \"map\"");
    }
    const auto layers = map.find("layers");
    if (layers == map.end()) {
        throw TiledMapError("the map has no layers");
    }
    if (!layers->is_array()) {
        throw TiledMapError("its layers are no list");
    }
    TiledLevel level;
    Reader reader(level, folder);
    // Comes before the walk, which looks up each object's gid in these tilesets as it meets the
    // object.
    reader.read_tilesets(map);
    reader.walk(*layers, 0, 0, 1);
    // Can be asked only after the walk, which sets the flag. It is a warning, as a map without a
    // player layer is still read.
    if (!reader.player_layer()) {
        reader.issue(TiledIssue::Severity::warning,
                     "the map has no Player layer: the player starts at (0, 0)");
    }
    auto& by_layer = reader.by_layer();
    // Reading objects starts once the walk is through, because a layer may be spread over several
    // groups, and handing out free slots needs all of a kind's objects at hand.
    reader.read_player(by_layer[std::string(TiledPlayerLayer)]);
    for (const KindLayer& k : KindLayers) {
        reader.read_kind(k.kind, k.layer, by_layer[std::string(k.layer)]);
    }
    reader.finish();
    return level;
}
