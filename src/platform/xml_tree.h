// An XML document as a plain tree of elements, for the Tiled files written
// in XML (maps, tilesets, templates). Each build parses with a library of
// its system: pugixml natively (platform/pugixml/), Windows' XmlLite
// (platform/win32/); the browser build parses none.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct XmlElement {
    std::string name;
    // In document order, values with their entities resolved (UTF-8).
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
    // The element's own character data, joined.
    std::string text;

    // The attribute `key`, or nothing.
    const std::string* attribute(std::string_view key) const {
        for (const auto& [k, v] : attributes) {
            if (k == key) {
                return &v;
            }
        }
        return nullptr;
    }
};

// A document that is no well-formed XML, or nests or holds more than any
// Tiled file: the message says why and where ("line 3: ...").
class XmlReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// No element nests deeper than this, and a document holds at most this
// many elements and attributes in all.
inline constexpr int MaxXmlDepth = 32;
inline constexpr long long MaxXmlNodes = 2'000'000;

// The limits as each parser meets elements, in the same words: an element
// at `depth` (the root at 1), and the `count`th element or attribute.
inline void check_xml_depth(int depth) {
    if (depth > MaxXmlDepth) {
        throw XmlReadError("it nests deeper than " + std::to_string(MaxXmlDepth) +
                           " levels, which no Tiled file does");
    }
}
inline void check_xml_nodes(long long count) {
    if (count > MaxXmlNodes) {
        throw XmlReadError("it holds more elements and attributes than any Tiled file");
    }
}

// The root element of `text`. Throws XmlReadError.
XmlElement parse_xml(std::string_view text);
