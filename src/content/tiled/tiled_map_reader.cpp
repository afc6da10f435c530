// Reading a Tiled map's JSON into the level, in the desktop builds: the
// object layers Stones, Walls and Enemies by slot, the player's point from
// the layer Player. Every object the game cannot take as it stands is named
// in an issue; the map as a whole is refused only when it is no map at all.
#include "content/tiled_level.h"

#include "content/level_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <system_error>

using nlohmann::json;

namespace {

// JSON deeper than this, or with more values, is no map Tiled writes.
constexpr int MaxDepth = 32;
// parse_map counts parser events against this, not just values: {"x":1} costs four, for the
// object's start, its key, the number and the object's end.
constexpr std::int64_t MaxValues = 2'000'000;

// Ties a kind to the layer its objects come from. The player's layer has no entry, as read_player
// handles it apart from the slots.
struct KindLayer {
    LevelObjectKind kind;
    std::string_view layer;
};

// The order here is the order read_tiled_level reads the kinds in, and so the order of the level's
// objects: stones, walls, enemies.
constexpr std::array<KindLayer, 3> KindLayers{{
    {LevelObjectKind::Stone, TiledStonesLayer},
    {LevelObjectKind::Wall, TiledWallsLayer},
    {LevelObjectKind::Enemy, TiledEnemiesLayer},
}};

// Writes `text` with its control characters as \xNN, so that a label stays
// on one line.
std::string one_line(std::string_view text) {
    std::string out;
    constexpr std::string_view Hex = "0123456789ABCDEF";
    for (const char c : text) {
        // Without the unsigned type, bytes from 0x80 up could compare as negative and be escaped,
        // which would break UTF-8 names. As it is they pass unchanged, while a line feed (0x0A)
        // becomes \x0A.
        const auto u = static_cast<unsigned char>(c);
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
    // Only object_label uses this, so it raises no issue and does not check the range. read_object
    // judges the slot itself, and the label can still quote one that is refused there.
    const auto properties = object.find("properties");
    if (properties == object.end() || !properties->is_array()) {
        return std::nullopt;
    }
    for (const json& p : *properties) {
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
    // The label is made before the caller checks the object's type, so a value that is no object
    // gets the bare layer name.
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
    // The bound keeps the cast to 64 bits defined, since the slot has not been checked against
    // LevelSlots yet.
    if (const std::optional<double> slot = given_slot(object); slot && std::fabs(*slot) < 1e15) {
        numbers.push_back("slot " + std::to_string(static_cast<std::int64_t>(*slot)));
    }
    if (!numbers.empty()) {
        // There are at most two entries, the id before the slot, so front and back cover both.
        // With a slot alone the label ends in " (slot 3)".
        label += " (" + numbers.front() + (numbers.size() > 1 ? ", " + numbers.back() : "") + ")";
    }
    return label;
}

// A number as JSON writes it, a whole one without a fraction.
std::string number_text(double v) {
    // 48.0 gives "48" and 12.5 gives "12.5". From 1e15 up the value goes through JSON's own
    // writer, as a large enough double would not fit the 64-bit cast.
    if (std::trunc(v) == v && std::fabs(v) < 1e15) {
        return std::to_string(static_cast<std::int64_t>(v));
    }
    return json(v).dump();
}

// Turns the collected objects of each layer into the level's slots and player start. Faults in an
// object become issues in the level and an empty result, so one bad object does not stop the
// others. It holds only a reference, so the level must outlive it, and issues stand in the order
// they are found.
class Reader {
  public:
    explicit Reader(TiledLevel& level) : level_(level) {}

    void issue(TiledIssue::Severity severity, std::string message) {
        level_.issues.push_back({severity, std::move(message)});
    }

    // The finite number `key` of an object (0 when it is left out);
    // nothing, and an error, for anything else.
    std::optional<double> finite_number(const json& object, const char* key,
                                        const std::string& label) {
        const auto it = object.find(key);
        if (it == object.end()) {
            // A coordinate that is left out counts as 0 without any issue, while one that is
            // present but null is an error below.
            return 0.0;
        }
        if (!it->is_number()) {
            issue(TiledIssue::Severity::error, label + ": its " + key + " is " + it->type_name() +
                                                   ", not a number: the object is left out");
            return std::nullopt;
        }
        const double v = it->get<double>();
        // position divides, rounds and casts this value, so infinity or NaN has to stop here.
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
        // With a unit of 32, for example, an x of 50 is 1.5625 units and rounds to column 2, which
        // the warning gives back as x 64. Halves round away from zero: 48 goes to column 2 and -48
        // to column -2.
        const double units = *pixels / unit;
        const double rounded = std::round(units);
        // This must come before the cast at the end, because casting a double outside the 32-bit
        // range is undefined. The test is symmetric, so the lowest position taken is -2147483647.
        if (std::fabs(rounded) > std::numeric_limits<std::int32_t>::max()) {
            issue(TiledIssue::Severity::error, label + ": its " + key + " " + number_text(*pixels) +
                                                   " lies past the game's 32-bit positions: the "
                                                   "object is left out");
            return std::nullopt;
        }
        const bool horizontal = std::string_view(key) == "x";
        // Exact comparison is right here: a whole multiple of the unit divides to a whole double,
        // so an object on the grid gives no warning.
        if (rounded != units) {
            // World y grows downwards, so a larger rounded value means "down" for y and "right"
            // for x.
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
            // Reached only for a position on the grid, so an object gets one warning per
            // coordinate at most. The value is still used as it stands: 999999 passes silently,
            // 1000000 warns.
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
        // The order of the tests matters: the value must exist and be a number before
        // get<double>() may read it. A whole number written with a fraction, such as 3.0, is
        // accepted.
        const bool whole = value != property.end() && value->is_number() &&
                           std::isfinite(value->get<double>()) &&
                           std::trunc(value->get<double>()) == value->get<double>();
        if (!whole) {
            issue(TiledIssue::Severity::error, label + ": its property " + one_line(name) +
                                                   " is no whole number: the object is left out");
            return std::nullopt;
        }
        const double v = value->get<double>();
        // Checked while still a double, so that the cast at the end is defined. Unlike position,
        // this takes the full range, including -2147483648.
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            issue(TiledIssue::Severity::error, label + ": its property " + one_line(name) + " " +
                                                   number_text(v) +
                                                   " is past the game's 32-bit values: the object "
                                                   "is left out");
            return std::nullopt;
        }
        const auto type = property.find("type");
        // A missing or different type only warns, because the value has already proved whole and
        // in range.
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
        // Its own label stays empty until read_kind knows the final slot. Until then the text for
        // issues is the one beside it.
        LevelObject object;
        std::string label;
    };

    // Checks one object and builds its values, but settles no slot conflicts, as it sees no other
    // object. Each error drops the whole object; warnings keep it.
    std::optional<Candidate> read_object(LevelObjectKind kind, std::string_view layer,
                                         const json& object) {
        const std::string label = object_label(layer, object);
        if (!object.is_object()) {
            issue(TiledIssue::Severity::error, std::string(layer) + ": an object that is " +
                                                   object.type_name() +
                                                   ", not an object: it is left out");
            return std::nullopt;
        }
        // Enemies are placed in world pixels, stones and walls in columns and rows, so the same x
        // gives different numbers by kind.
        const int unit = kind == LevelObjectKind::Enemy ? 1 : TiledTileSize;
        // Both coordinates are read before either is tested, so an object with two bad ones gets
        // both errors at once.
        const std::optional<std::int32_t> x = position(object, "x", unit, label);
        const std::optional<std::int32_t> y = position(object, "y", unit, label);
        if (!x || !y) {
            return std::nullopt;
        }
        Candidate c;
        c.label = label;
        c.object.kind = kind;
        c.object.values = {{'X', *x}, {'Y', *y}};
        const std::vector<TiledProperty> known = tiled_properties(kind);
        // Runs parallel to `known`: entry i belongs to known[i]. An empty entry means the map did
        // not give that property, which is different from giving 0.
        std::vector<std::optional<std::int32_t>> given(known.size());
        const auto properties = object.find("properties");
        if (properties != object.end() && !properties->is_array()) {
            issue(TiledIssue::Severity::error,
                  label + ": its properties are no list: the object is left out");
            return std::nullopt;
        }
        if (properties != object.end()) {
            for (const json& property : *properties) {
                // For a property that is no object, end() is only a filler; the test below looks
                // at is_object() first and leaves.
                const auto name = property.is_object() ? property.find("name") : property.end();
                if (!property.is_object() || name == property.end() || !name->is_string()) {
                    issue(TiledIssue::Severity::error,
                          label + ": a property without a name: the object is left out");
                    return std::nullopt;
                }
                const std::string& n = name->get_ref<const std::string&>();
                // The value is read before the name is looked up, so a property the game does not
                // know must hold a whole number too, or the object is dropped.
                const std::optional<std::int32_t> v = property_value(property, n, label);
                if (!v) {
                    return std::nullopt;
                }
                if (n == "slot") {
                    // read_kind uses the slot as an index into arrays of LevelSlots + 1, so the
                    // range is settled here. A written 0 is refused as well, which keeps 0 free to
                    // mean that no slot was given.
                    if (*v < 1 || *v > LevelSlots) {
                        issue(TiledIssue::Severity::error,
                              label + ": its slot " + std::to_string(*v) + " is not 1 to " +
                                  std::to_string(LevelSlots) + ": the object is left out");
                        return std::nullopt;
                    }
                    c.object.slot = *v;
                    continue;
                }
                const auto it = std::find_if(known.begin(), known.end(),
                                             [&](const TiledProperty& p) { return p.name == n; });
                if (it == known.end()) {
                    issue(TiledIssue::Severity::warning,
                          label + ": the game does not know its property " + one_line(n) +
                              ": it is not read");
                    continue;
                }
                given[static_cast<std::size_t>(it - known.begin())] = *v;
            }
        }
        // Values follow X and Y in the order of tiled_properties, with defaults filling the gaps:
        // a wall without properties gets T 5 and G 1. Every value is therefore present when
        // load_level looks for its letter.
        for (std::size_t i = 0; i < known.size(); ++i) {
            c.object.values.emplace_back(known[i].letter,
                                         given[i].value_or(known[i].default_value));
        }
        return c;
    }

    // Works in two passes, first the slots the map gives and then free ones for the rest, and only
    // then adds the objects to the level. Slots are counted per kind, so a stone and a wall may
    // both have slot 1.
    void read_kind(LevelObjectKind kind, std::string_view layer,
                   const std::vector<const json*>& objects) {
        // Must be complete before the slots are shared out: `taken` and `waiting` point into this
        // vector, and another push_back could move its elements.
        std::vector<Candidate> candidates;
        for (const json* object : objects) {
            if (std::optional<Candidate> c = read_object(kind, layer, *object)) {
                candidates.push_back(std::move(*c));
            }
        }
        // Given slots first, in map order; the first object of a slot keeps
        // it, the others take the first free ones, as new objects do.
        std::array<const Candidate*, LevelSlots + 1> taken{};
        std::vector<Candidate*> waiting;
        // Marks slots handed out here rather than given by the map, so that the final label can
        // say so.
        std::array<bool, LevelSlots + 1> moved{};
        // All given slots are settled before any free one is handed out. Otherwise an object
        // without a slot could take one that a later object names.
        for (Candidate& c : candidates) {
            const auto slot = static_cast<std::size_t>(c.object.slot);
            if (slot == 0) {
                waiting.push_back(&c);
            } else if (taken.at(slot) != nullptr) {
                issue(TiledIssue::Severity::warning,
                      c.label + ": slot " + std::to_string(slot) + " is " + taken.at(slot)->label +
                          "'s already: it takes the first free slot");
                // It keeps its old slot number for now; being other than 0, that number picks the
                // shorter note further down, as the warning has already told why it moves.
                waiting.push_back(&c);
            } else {
                taken.at(slot) = &c;
            }
        }
        // Never steps back, because no slot is released. With slots 1 and 3 given and two objects
        // waiting, the first gets 2 and the second passes 3 and gets 4.
        std::size_t free = 1;
        for (Candidate* c : waiting) {
            while (free <= LevelSlots && taken.at(free) != nullptr) {
                ++free;
            }
            // Once past the end `free` stays there, so each remaining object gets its own error.
            if (free > LevelSlots) {
                issue(TiledIssue::Severity::error,
                      c->label + ": more than " + std::to_string(LevelSlots) + " objects in " +
                          std::string(layer) + ", and the game reads " +
                          std::to_string(LevelSlots) + ": it is left out");
                continue;
            }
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
        // Goes by slot and not by map order, which gives the order TiledLevel promises within a
        // kind. Index 0 is unused.
        for (std::size_t slot = 1; slot <= LevelSlots; ++slot) {
            if (const Candidate* c = taken.at(slot)) {
                LevelObject o = c->object;
                // The original label may quote the slot the map gave, so a moved object reads like
                // "(id 4, slot 3), now slot 5".
                o.label =
                    moved.at(slot) ? c->label + ", now slot " + std::to_string(slot) : c->label;
                level_.objects.push_back(std::move(o));
            }
        }
    }

    // The first object with a usable position becomes the player's start. One with a bad position
    // sets nothing, so a later object can still take its place.
    void read_player(const std::vector<const json*>& objects) {
        for (const json* object : objects) {
            const std::string label = object_label(TiledPlayerLayer, *object);
            if (!object->is_object()) {
                issue(TiledIssue::Severity::error,
                      std::string(TiledPlayerLayer) + ": an object that is no object is left out");
                continue;
            }
            // The label doubles as the mark that a player was found. That works because
            // object_label starts with the layer's name and so is not empty.
            if (!level_.player_label.empty()) {
                issue(TiledIssue::Severity::error, label + ": the player starts at " +
                                                       level_.player_label +
                                                       " already: this one is left out");
                continue;
            }
            const std::optional<std::int32_t> x = position(*object, "x", 1, label);
            const std::optional<std::int32_t> y = position(*object, "y", 1, label);
            // Both coordinates are set or neither, so a half-read position does not reach the
            // level. Without any player load_level uses 0 for both.
            if (x && y) {
                level_.pos_x = *x;
                level_.pos_y = *y;
                level_.player_label = label;
            }
        }
    }

  private:
    TiledLevel& level_;
};

// Returns a reference into `object`, which must outlive its use. `what` is the word for the
// message, as in "the map has no layers".
const json& member(const json& object, const char* key, const char* what) {
    const auto it = object.find(key);
    if (it == object.end()) {
        throw TiledMapError(std::string("the map has no ") + what);
    }
    return *it;
}

// Applies both limits while parsing, so an oversized map is refused before its whole tree is
// built.
json parse_map(std::string_view text) {
    std::int64_t values = 0;
    const json::parser_callback_t limits = [&values](int depth, json::parse_event_t, json&) {
        if (depth > MaxDepth) {
            // TiledMapError does not derive from json::exception, so it passes the catch below and
            // is not reported as broken JSON.
            throw TiledMapError("it nests deeper than " + std::to_string(MaxDepth) +
                                " levels, which no Tiled map does");
        }
        if (++values > MaxValues) {
            throw TiledMapError("it holds more values than any Tiled map");
        }
        // Returning false would make the parser drop the value from the result.
        return true;
    };
    try {
        return json::parse(text.begin(), text.end(), limits);
    } catch (const json::exception& e) {
        std::string what = e.what();
        // The library's messages start with a tag such as "[json.exception.parse_error.101] ".
        // Only the text after it is kept; a message without the tag stays whole.
        if (const std::size_t end = what.find("] ");
            what.starts_with("[") && end != std::string::npos) {
            what.erase(0, end + 2);
        }
        throw TiledMapError("it is no JSON: " + what);
    }
}

} // namespace

// First sorts the objects by layer name, then reads the player and the three kinds. Faults in the
// map's own structure throw, while faults in single objects end as issues in the returned level.
TiledLevel read_tiled_level(std::string_view text, const std::filesystem::path& folder) {
    // Has to live until the end of the function, since by_layer keeps pointers to objects inside
    // it.
    const json map = parse_map(text);
    if (!map.is_object()) {
        throw TiledMapError(std::string("it is ") + map.type_name() + ", not a Tiled map");
    }
    // A map without a type is let through; only a type that says something else is refused.
    if (const auto type = map.find("type"); type != map.end() && *type != "map") {
        throw TiledMapError("its type is " + type->dump() + ", not \"map\"");
    }
    const json& layers = member(map, "layers", "layers");
    if (!layers.is_array()) {
        throw TiledMapError("its layers are no list");
    }
    TiledLevel level;
    Reader reader(level);
    std::map<std::string, std::vector<const json*>, std::less<>> by_layer;
    for (const json& layer : layers) {
        if (!layer.is_object()) {
            throw TiledMapError("a layer is " + std::string(layer.type_name()) + ", not a layer");
        }
        const auto name = layer.find("name");
        const auto type = layer.find("type");
        // A missing name or one that is no string becomes empty, which matches none of the four
        // layers.
        const std::string name_text =
            name != layer.end() && name->is_string() ? name->get<std::string>() : std::string();
        const bool objects = type != layer.end() && *type == "objectgroup";
        const bool read = name_text == TiledStonesLayer || name_text == TiledWallsLayer ||
                          name_text == TiledEnemiesLayer || name_text == TiledPlayerLayer;
        if (!objects) {
            // A layer with one of the four names but the wrong type is an error, because its
            // content was meant for the game. A group only warns, and its inner layers are not
            // searched. Other layers, such as tile layers, are passed over silently.
            if (read) {
                reader.issue(TiledIssue::Severity::error,
                             "the layer " + name_text +
                                 " is no object layer: the game reads none of it");
            } else if (type != layer.end() && *type == "group") {
                reader.issue(TiledIssue::Severity::warning,
                             "the group layer " + one_line(name_text) +
                                 " is not read: the game reads only the map's own object layers");
            }
            continue;
        }
        const auto list = layer.find("objects");
        // Tested before the layer's name matters, so an object layer the game does not read also
        // makes the map fail when its list is missing.
        if (list == layer.end() || !list->is_array()) {
            throw TiledMapError("the object layer " + one_line(name_text) + " has no object list");
        }
        if (!read) {
            if (!list->empty()) {
                reader.issue(TiledIssue::Severity::warning,
                             "the object layer " + one_line(name_text) +
                                 " is not read: the game reads Stones, Walls, Enemies and Player");
            }
            continue;
        }
        // Layers that share a name are joined in map order, so their objects compete for the same
        // slots.
        std::vector<const json*>& kept = by_layer[name_text];
        for (const json& object : *list) {
            kept.push_back(&object);
        }
    }
    if (const auto tilesets = map.find("tilesets");
        !folder.empty() && tilesets != map.end() && tilesets->is_array()) {
        for (const json& tileset : *tilesets) {
            const auto source = tileset.is_object() ? tileset.find("source") : tileset.end();
            std::error_code ec;
            // A tileset without a source file has nothing to look for. With `ec` the check does
            // not throw: a path that cannot be examined counts as missing and gives the warning.
            if (source != tileset.end() && source->is_string() &&
                !std::filesystem::exists(folder / source->get<std::string>(), ec)) {
                reader.issue(TiledIssue::Severity::warning,
                             "the tileset " + one_line(source->get<std::string>()) +
                                 " is not there: Tiled shows its objects without pictures, "
                                 "and the game plays them as ever");
            }
        }
    }
    // For a layer the map does not have, the [] operator makes an empty list, so a missing layer
    // yields no objects and no issue.
    reader.read_player(by_layer[std::string(TiledPlayerLayer)]);
    for (const KindLayer& k : KindLayers) {
        reader.read_kind(k.kind, k.layer, by_layer[std::string(k.layer)]);
    }
    return level;
}
