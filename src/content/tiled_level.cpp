// A level made in Tiled, as far as every build has it: the kinds' properties
// and type names, which files are maps, reading a map's file with its cap,
// and loading the level that was read. Reading the map is the build's own
// (content/tiled/ natively; the browser reads none).
#include "content/tiled_level.h"

#include "base/message_text.h"
#include "base/text_rules.h"
#include "content/level_file.h"
#include "platform/bounded_file.h"
#include "platform/utf8_path.h"

std::vector<TiledProperty> tiled_properties(LevelObjectKind kind) {
    switch (kind) {
    case LevelObjectKind::Stone:
        return {{"type", 'T', 1}};
    case LevelObjectKind::Wall:
        return {{"side", 'T', 5}, {"picture", 'G', 1}};
    case LevelObjectKind::Enemy:
        return {{"type", 'T', 1}, {"health", 'E', 1}, {"chase_step", 'S', 0}};
    }
    return {};
}

namespace {

// A kind's names: its object type in Tiled and its level file's section.
struct KindNames {
    std::string_view tiled_type;
    std::string_view section;
};

KindNames names_of(LevelObjectKind kind) {
    switch (kind) {
    case LevelObjectKind::Stone:
        return {"stone", "Stone"};
    case LevelObjectKind::Wall:
        return {"wall", "Wall"};
    case LevelObjectKind::Enemy:
        return {"enemy", "enemy"};
    }
    return {};
}

} // namespace

std::string_view tiled_type_name(LevelObjectKind kind) {
    return names_of(kind).tiled_type;
}

std::string_view level_section_name(LevelObjectKind kind) {
    return names_of(kind).section;
}

bool is_tiled_map_text(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n";
    // `text` from its first byte that is no blank.
    const auto trimmed = [&](std::string_view t) {
        const std::size_t first = t.find_first_not_of(Blanks);
        return first == std::string_view::npos ? std::string_view() : t.substr(first);
    };
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    text = trimmed(text);
    if (text.starts_with('{')) {
        const std::string_view inside = trimmed(text.substr(1));
        return inside.starts_with('"') || inside.starts_with('}');
    }
    // An XML declaration, comments and a document type may come before the
    // first element.
    while (text.starts_with("<?") || text.starts_with("<!")) {
        const bool comment = text.starts_with("<!--");
        const std::size_t end = comment ? text.find("-->") : text.find('>');
        if (end == std::string_view::npos) {
            return false;
        }
        text = trimmed(text.substr(end + (comment ? 3 : 1)));
    }
    return text.starts_with("<map") && text.size() > 4 &&
           (Blanks.find(text[4]) != std::string_view::npos || text[4] == '>' || text[4] == '/');
}

bool is_xml_text(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '<';
}

bool is_tiled_map_file(const std::filesystem::path& path) {
    if (const FileRead read = read_bounded_file(path, {MaxTiledMapBytes});
        read.ok() && is_tiled_map_text(read.bytes)) {
        return true;
    }
    const std::string extension = fold_case(path.extension().string());
    return extension == ".tmj" || extension == ".json" || extension == ".tmx";
}

TiledLevel read_tiled_level_file(const std::filesystem::path& path) {
    const FileRead read = read_bounded_file(path, {MaxTiledMapBytes});
    if (!read.ok()) {
        throw TiledMapError("cannot read the Tiled map " + path_for_message(path_utf8(path)) +
                            ": " + read.reason());
    }
    try {
        return read_tiled_level(read.bytes, path.parent_path().empty() ? "." : path.parent_path());
    } catch (const TiledMapError& e) {
        throw TiledMapError("cannot read the Tiled map " + path_for_message(path_utf8(path)) +
                            ": " + e.what());
    }
}

void load_level(const TiledLevel& level, GameState& s) {
    s.PlayerX = level.pos_x.value_or(0);
    s.PlayerY = level.pos_y.value_or(0);
    for (int n = 1; n <= LevelSlots; ++n) {
        for (const LevelSlotKey& k : LevelSlotKeys) {
            (s.*k.table)[n] = 0;
        }
    }
    for (const LevelObject& o : level.objects) {
        const std::string_view section = level_section_name(o.kind);
        for (const auto& [letter, value] : o.values) {
            for (const LevelSlotKey& k : LevelSlotKeys) {
                if (k.section == section && k.letter == letter) {
                    (s.*k.table)[o.slot] = value;
                }
            }
        }
    }
}
