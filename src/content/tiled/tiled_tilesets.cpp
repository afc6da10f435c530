// Tile lookup in a map's tilesets: the tileset with the highest first gid
// not above the gid, then the tile's own entry, whose image size (in an
// image collection) comes before the tileset's tile size.
#include "content/tiled/tiled_tilesets.h"

#include <limits>

using nlohmann::json;

double number_or(const json& object, const char* key, double fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

std::int64_t whole_or_zero(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

TilesetRef tileset_ref(std::int64_t firstgid, const json& set) {
    TilesetRef ref{firstgid, number_or(set, "tilewidth", 0), number_or(set, "tileheight", 0), {}};
    if (const auto tiles = set.find("tiles"); tiles != set.end() && tiles->is_array()) {
        for (const json& tile : *tiles) {
            if (tile.is_object() && tile.contains("id") && tile["id"].is_number_integer()) {
                ref.tiles[tile["id"].get<std::int64_t>()] = &tile;
            }
        }
    }
    return ref;
}

PlacedTile find_tile(const std::vector<TilesetRef>& sets, std::uint32_t gid) {
    const TilesetRef* set = nullptr;
    for (const TilesetRef& s : sets) {
        if (s.firstgid <= gid && (set == nullptr || s.firstgid > set->firstgid)) {
            set = &s;
        }
    }
    PlacedTile placed;
    if (set == nullptr) {
        return placed;
    }
    // The id counted without overflow: a first gid far below 0 leaves one
    // past 64 bits, which no tile has.
    const std::uint64_t id = std::uint64_t{gid} - static_cast<std::uint64_t>(set->firstgid);
    const auto tile = id > std::numeric_limits<std::int64_t>::max()
                          ? set->tiles.end()
                          : set->tiles.find(static_cast<std::int64_t>(id));
    const json* t = tile == set->tiles.end() ? nullptr : tile->second;
    if (t != nullptr) {
        if (const auto properties = t->find("properties"); properties != t->end()) {
            placed.properties = &*properties;
        }
    }
    const double w = t != nullptr ? number_or(*t, "imagewidth", set->tilewidth) : set->tilewidth;
    const double h = t != nullptr ? number_or(*t, "imageheight", set->tileheight) : set->tileheight;
    if (w > 0 && h > 0) {
        placed.size = {w, h};
    }
    return placed;
}
