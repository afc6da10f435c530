// The tilesets of a Tiled map or template as the reader looks tiles up in
// them: each by its first gid, its tiles by id, and a placed tile's
// properties and size.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

struct TilesetRef {
    std::int64_t firstgid = 0;
    double tilewidth = 0;
    double tileheight = 0;
    std::map<std::int64_t, const nlohmann::json*> tiles;
};

// What a placed tile brings: its properties (a list, or nothing) and its
// picture's size, where its tileset gives them.
struct PlacedTile {
    const nlohmann::json* properties = nullptr;
    std::optional<std::pair<double, double>> size;
};

// The member `key` as a number, or `fallback`.
double number_or(const nlohmann::json& object, const char* key, double fallback);
// The member `key` as a whole number, or 0.
std::int64_t whole_or_zero(const nlohmann::json& object, const char* key);

// The tileset `set` (kept by the caller) counted from `firstgid`.
TilesetRef tileset_ref(std::int64_t firstgid, const nlohmann::json& set);
// The tile `gid` (its flip bits taken off) in `sets`.
PlacedTile find_tile(const std::vector<TilesetRef>& sets, std::uint32_t gid);
