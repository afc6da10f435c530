// The Tiled files a map brings with it, each read as the JSON Tiled writes
// whatever format it is saved in: a map, its external tilesets and its
// templates, in JSON (.tmj, .tsj, .tj) or XML (.tmx, .tsx, .tx), parsed with
// limits counted before the tree is built, each file once.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// `text` as Tiled's JSON: JSON as it stands, XML turned into the same
// shape. Throws TiledMapError saying why it is neither.
nlohmann::json parse_tiled_document(std::string_view text);

// A map's tilesets and templates, read from their files on first use.
class TiledFiles {
  public:
    // No more files than this are read for one map.
    static constexpr int MaxFiles = 256;

    // The document at `path`, or nothing with `failure` saying why.
    const nlohmann::json* load(const std::filesystem::path& path, std::string& failure);

  private:
    std::map<std::filesystem::path, std::unique_ptr<nlohmann::json>> loaded_;
    std::map<std::filesystem::path, std::string> failed_;
};
