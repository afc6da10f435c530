// TMX, TSX and TX elements turned into Tiled's JSON shape, attribute by
// attribute: numbers where Tiled's JSON has numbers, visible as a bool,
// properties by their declared type.
#include "content/tiled/tmx_to_json.h"

#include <array>
#include <charconv>
#include <string_view>

using nlohmann::json;

namespace {

// Keys are matched by name alone, whatever element they sit on; a key not listed here stays text
// even if its value is all digits. The array's size has to grow with the list.
constexpr std::array<std::string_view, 19> NumberAttributes = {
    "id",         "x",           "y",         "width",   "height",      "rotation",
    "gid",        "firstgid",    "offsetx",   "offsety", "tilewidth",   "tileheight",
    "imagewidth", "imageheight", "tilecount", "columns", "nextlayerid", "nextobjectid",
    "opacity"};

// A TMX number as JSON: a whole number as an integer (gids use all 32 bits
// unsigned), else a double; text that is no number stays text, for the
// reader to name.
json number_of(const std::string& text) {
    long long whole = 0;
    const char* end = text.data() + text.size();
    // The p == end test makes the whole text count: "32.5" stops at the point, so it falls through
    // to the double below, and "12px" fails both and stays text. A whole number too large for 64
    // bits also ends up as a double.
    if (auto [p, ec] = std::from_chars(text.data(), end, whole); ec == std::errc() && p == end) {
        return whole;
    }
    double v = 0;
    if (auto [p, ec] = std::from_chars(text.data(), end, v); ec == std::errc() && p == end) {
        return v;
    }
    return text;
}

json attribute_value(std::string_view key, const std::string& value) {
    for (const std::string_view n : NumberAttributes) {
        if (n == key) {
            return number_of(value);
        }
    }
    if (key == "visible") {
        return value != "0";
    }
    return value;
}

// Declared ahead because a class property holds a nested list, so property_of and properties_of
// call each other.
json properties_of(const XmlElement& list);

json property_of(const XmlElement& p) {
    json out = json::object();
    const std::string* type = p.attribute("type");
    const std::string kind = type != nullptr ? *type : "string";
    // A missing name becomes an empty string, so the member is a string in every case and the
    // get<std::string>() below cannot throw.
    out["name"] = p.attribute("name") != nullptr ? *p.attribute("name") : "";
    out["type"] = kind;
    if (const std::string* class_name = p.attribute("propertytype")) {
        out["propertytype"] = *class_name;
    }
    const std::string* value = p.attribute("value");
    // A value attribute wins even when it is empty. Without one the element's own text is taken,
    // which is where Tiled puts strings of several lines.
    const std::string text = value != nullptr ? *value : p.text;
    if (kind == "class") {
        json members = json::object();
        for (const XmlElement& child : p.children) {
            if (child.name == "properties") {
                for (const json& m : properties_of(child)) {
                    // Members are flattened to name and value, dropping their types; of two with
                    // the same name the later one stays. Reading m["value"] from a const object
                    // needs the key to exist, so each branch of property_of must set it.
                    members[m["name"].get<std::string>()] = m["value"];
                }
            }
        }
        out["value"] = members;
    } else if (kind == "int" || kind == "float" || kind == "object") {
        out["value"] = number_of(text);
    } else if (kind == "bool") {
        // Only the exact word "true" counts, so "1" gives false; the visible attribute goes the
        // other way, where all but "0" is true.
        out["value"] = text == "true";
    } else {
        out["value"] = text;
    }
    return out;
}

json properties_of(const XmlElement& list) {
    json out = json::array();
    for (const XmlElement& p : list.children) {
        if (p.name == "property") {
            out.push_back(property_of(p));
        }
    }
    return out;
}

// The element's attributes as members, and its <properties> as the list.
json with_attributes(const XmlElement& e) {
    json out = json::object();
    for (const auto& [key, value] : e.attributes) {
        // A class attribute is stored under "type", so an element with both keeps whichever is
        // visited last.
        out[key == "class" ? "type" : key] = attribute_value(key, value);
    }
    for (const XmlElement& child : e.children) {
        if (child.name == "properties") {
            out["properties"] = properties_of(child);
        }
    }
    return out;
}

json object_of(const XmlElement& e) {
    json out = with_attributes(e);
    for (const XmlElement& child : e.children) {
        if (child.name == "point" || child.name == "ellipse" || child.name == "polygon" ||
            child.name == "polyline") {
            // Only the shape's kind is kept, as a flag; the points of a polygon or polyline are
            // not carried over.
            out[child.name] = true;
        } else if (child.name == "text") {
            out[child.name] = child.text;
        }
    }
    return out;
}

// An <image>'s size as Tiled's JSON gives it, on its tileset or its tile.
void add_image_size(const XmlElement& image, json& into) {
    for (const auto& [key, value] : image.attributes) {
        if (key == "width" || key == "height") {
            // width="64" becomes "imagewidth": 64, the member find_tile looks for on a tile before
            // it falls back to the tileset's tile size.
            into["image" + key] = number_of(value);
        }
    }
}

json tileset_of(const XmlElement& e) {
    json out = with_attributes(e);
    json tiles = json::array();
    for (const XmlElement& child : e.children) {
        if (child.name == "image") {
            if (const std::string* source = child.attribute("source")) {
                out["image"] = *source;
            }
            add_image_size(child, out);
        } else if (child.name == "tile") {
            json tile = with_attributes(child);
            for (const XmlElement& image : child.children) {
                if (image.name == "image") {
                    add_image_size(image, tile);
                }
            }
            tiles.push_back(tile);
        }
    }
    if (!tiles.empty()) {
        out["tiles"] = tiles;
    }
    return out;
}

json layers_of(const XmlElement& parent);

json layer_of(const XmlElement& e) {
    // TMX leaves out a shown layer's visible and a full opacity.
    json out = {{"visible", true}, {"opacity", 1}};
    // The defaults have to be in place first, since update overwrites them: visible="0" turns true
    // into false, while a layer without the attribute stays shown.
    out.update(with_attributes(e));
    if (e.name == "objectgroup") {
        out["type"] = "objectgroup";
        json objects = json::array();
        for (const XmlElement& child : e.children) {
            if (child.name == "object") {
                objects.push_back(object_of(child));
            }
        }
        out["objects"] = objects;
    } else if (e.name == "group") {
        out["type"] = "group";
        out["layers"] = layers_of(e);
    } else {
        // Set after the attributes, as in the branches above, because the layer's own class may
        // have landed in "type" and would hide what kind of layer it is.
        out["type"] = e.name == "layer" ? "tilelayer" : e.name;
    }
    return out;
}

json layers_of(const XmlElement& parent) {
    json out = json::array();
    for (const XmlElement& child : parent.children) {
        if (child.name == "layer" || child.name == "objectgroup" || child.name == "imagelayer" ||
            child.name == "group") {
            out.push_back(layer_of(child));
        }
    }
    return out;
}

} // namespace

json tmx_to_json(const XmlElement& root) {
    if (root.name == "tileset") {
        json out = tileset_of(root);
        out["type"] = "tileset";
        return out;
    }
    if (root.name == "template") {
        json out = {{"type", "template"}};
        for (const XmlElement& child : root.children) {
            if (child.name == "tileset") {
                out["tileset"] = with_attributes(child);
            } else if (child.name == "object") {
                out["object"] = object_of(child);
            }
        }
        return out;
    }
    if (root.name != "map") {
        // Any other root yields just its name as the type, with no layers or tilesets.
        return {{"type", root.name}};
    }
    json out = with_attributes(root);
    out["type"] = "map";
    out["layers"] = layers_of(root);
    json tilesets = json::array();
    for (const XmlElement& child : root.children) {
        if (child.name == "tileset") {
            // A tileset with a source is only a reference, kept as its attributes, such as
            // firstgid and source, and any properties; one embedded in the map also brings its
            // image and tiles.
            tilesets.push_back(child.attribute("source") != nullptr ? with_attributes(child)
                                                                    : tileset_of(child));
        }
    }
    // Present even when empty, unlike a tileset's "tiles", which is left out when there are none.
    out["tilesets"] = tilesets;
    return out;
}
