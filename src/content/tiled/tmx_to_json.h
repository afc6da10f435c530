// Tiled's XML formats (TMX maps, TSX tilesets, TX templates) as the JSON
// Tiled writes for the same file: the layers, objects, properties, tilesets
// and templates the game reads, each value in its JSON type. Tile layers'
// data is art only and is not carried over.
#pragma once

#include "platform/xml_tree.h"

#include <nlohmann/json.hpp>

nlohmann::json tmx_to_json(const XmlElement& root);
