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

// The root element of `text`. Throws XmlReadError.
XmlElement parse_xml(std::string_view text);
