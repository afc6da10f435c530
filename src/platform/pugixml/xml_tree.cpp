// XML documents parsed with pugixml, then copied into the plain tree with
// the depth and size limits.
#include "platform/xml_tree.h"

#include <pugixml.hpp>

#include <algorithm>

namespace {

// The line of byte `offset` in `text`, counted from 1.
long long line_of(std::string_view text, std::ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
    return 1 + std::count(text.begin(), end, '\n');
}

class Copier {
  public:
    // The depth is checked before the children are visited, with the root at 1.
    XmlElement copy(const pugi::xml_node& node, int depth) {
        check_xml_depth(depth);
        XmlElement out;
        out.name = node.name();
        for (const pugi::xml_attribute& a : node.attributes()) {
            // Attributes and child elements share one count across the whole recursion, which is
            // why it is a member; the root is not counted, so <a b="1"><c/></a> comes to 2.
            check_xml_nodes(++nodes_);
            out.attributes.emplace_back(a.name(), a.value());
        }
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_element) {
                check_xml_nodes(++nodes_);
                out.children.push_back(copy(child, depth + 1));
            } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                // The pieces around child elements are joined: <a>x<b/>y</a> has the text "xy".
                out.text += child.value();
            }
        }
        return out;
    }

  private:
    long long nodes_ = 0;
};

} // namespace

XmlElement parse_xml(std::string_view text) {
    pugi::xml_document document;
    // Text of white space alone is kept only where it is its parent's sole child, so <a> </a>
    // keeps its space while the indentation between elements is dropped.
    const pugi::xml_parse_result result = document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
        pugi::encoding_utf8);
    if (!result) {
        throw XmlReadError("it is no XML: line " + std::to_string(line_of(text, result.offset)) +
                           ": " + result.description());
    }
    const pugi::xml_node root = document.document_element();
    if (!root) {
        throw XmlReadError("it is no XML: it holds no element");
    }
    return Copier().copy(root, 1);
}
