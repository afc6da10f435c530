// Tiled's files read into JSON: the JSON ones after a pass that counts
// depth and values without building anything, so that a hostile file is
// refused early and reading takes time in step with its length; the XML
// ones, which must be UTF-8 as Tiled writes them, through the platform's
// XML parser and tmx_to_json.
#include "content/tiled/tiled_documents.h"

#include "base/utf8_check.h"

#include "content/tiled/tmx_to_json.h"
#include "content/tiled_level.h"
#include "platform/bounded_file.h"
#include "platform/utf8_path.h"
#include "platform/xml_tree.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

using nlohmann::json;

namespace {

// JSON deeper than this, or with more values, is no file Tiled writes.
constexpr int MaxDepth = 32;
constexpr std::int64_t MaxValues = 2'000'000;

// Counts nesting and values; stops at the first limit passed.
class Limits : public nlohmann::json_sax<json> {
  public:
    std::string exceeded;

    bool null() override { return value(); }
    bool boolean(bool /*val*/) override { return value(); }
    bool number_integer(number_integer_t /*val*/) override { return value(); }
    bool number_unsigned(number_unsigned_t /*val*/) override { return value(); }
    bool number_float(number_float_t /*val*/, const string_t& /*s*/) override { return value(); }
    bool string(string_t& /*val*/) override { return value(); }
    bool binary(binary_t& /*val*/) override { return value(); }
    bool start_object(std::size_t /*elements*/) override { return open(); }
    bool key(string_t& /*val*/) override { return true; }
    bool end_object() override { return close(); }
    bool start_array(std::size_t /*elements*/) override { return open(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*last_token*/,
                     const nlohmann::detail::exception& e) override {
        std::string what = e.what();
        if (const std::size_t end = what.find("] ");
            what.starts_with("[") && end != std::string::npos) {
            what.erase(0, end + 2);
        }
        exceeded = "it is no JSON: " + what;
        return false;
    }

  private:
    bool value() {
        if (++values_ > MaxValues) {
            exceeded = "it holds more values than any Tiled map";
            return false;
        }
        return true;
    }
    bool open() {
        if (++depth_ > MaxDepth) {
            exceeded = "it nests deeper than " + std::to_string(MaxDepth) +
                       " levels, which no Tiled map does";
            return false;
        }
        return value();
    }
    bool close() {
        --depth_;
        return true;
    }
    int depth_ = 0;
    std::int64_t values_ = 0;
};

// Refuses XML that is not UTF-8, naming the line and the byte: the XML
// parsers pass such bytes on, and every name and value read must be text.
void check_utf8(std::string_view text) {
    const std::size_t bad = first_non_utf8(text);
    if (bad == std::string_view::npos) {
        return;
    }
    const auto line =
        1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(bad), '\n');
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[bad]));
    throw TiledMapError("it is no XML: line " + std::to_string(line) + ": byte " + byte +
                        " is no UTF-8, which Tiled writes");
}

} // namespace

json parse_tiled_document(std::string_view text) {
    if (is_xml_text(text)) {
        check_utf8(text);
        try {
            return tmx_to_json(parse_xml(text));
        } catch (const XmlReadError& e) {
            throw TiledMapError(e.what());
        }
    }
    Limits limits;
    if (!json::sax_parse(text.begin(), text.end(), &limits)) {
        throw TiledMapError(limits.exceeded);
    }
    return json::parse(text.begin(), text.end());
}

const json* TiledFiles::load(const std::filesystem::path& path, std::string& failure) {
    const std::filesystem::path key = path.lexically_normal();
    if (const auto it = loaded_.find(key); it != loaded_.end()) {
        return it->second.get();
    }
    if (const auto it = failed_.find(key); it != failed_.end()) {
        failure = it->second;
        return nullptr;
    }
    if (loaded_.size() + failed_.size() >= MaxFiles) {
        failure = "the map brings more than " + std::to_string(MaxFiles) + " files";
        return nullptr;
    }
    const FileRead read = read_bounded_file(key, {MaxTiledMapBytes});
    try {
        if (!read.ok()) {
            throw TiledMapError(read.reason());
        }
        loaded_[key] = std::make_unique<json>(parse_tiled_document(read.bytes));
        return loaded_[key].get();
    } catch (const TiledMapError& e) {
        failure = e.what();
        failed_[key] = failure;
        return nullptr;
    }
}
