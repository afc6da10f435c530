// Writing the level file from a map's level. A key whose value is 0 is left
// out: the game reads a missing key as 0.
#include "level_tools/tiled_import.h"

#include "content/level_file.h"

namespace {

// Ends each line with CR LF in one place; an empty `text` gives the blank line that parts the
// sections.
std::string line(std::string_view text) {
    return std::string(text) + "\r\n";
}

} // namespace

std::string level_file_text(const TiledLevel& level, std::string_view source) {
    std::string text = line("; Imported from the Tiled map " + std::string(source) +
                            " by towngame --import-tiled.");
    text += line("[Allg]");
    if (!level.player_label.empty()) {
        text += line("; " + level.player_label);
    }
    // An unset position counts as 0 here, so `*value` is reached only when there is a number to
    // write.
    for (const auto& [key, value] : {std::pair{"pos_x", level.pos_x}, {"pos_y", level.pos_y}}) {
        if (value.value_or(0) != 0) {
            text += line(std::string(key) + "=" + std::to_string(*value));
        }
    }
    // Going through all objects once per kind groups them by section while keeping their order
    // within it; a kind without objects still gets its heading.
    for (LevelObjectKind kind :
         {LevelObjectKind::Stone, LevelObjectKind::Wall, LevelObjectKind::Enemy}) {
        text += line("");
        text += line("[" + std::string(level_section_name(kind)) + "]");
        for (const LevelObject& o : level.objects) {
            if (o.kind != kind) {
                continue;
            }
            text += line("; " + o.label);
            for (const auto& [letter, value] : o.values) {
                if (value != 0) {
                    // The slot follows the letter directly: letter x, slot 3 and value 40 give
                    // "x3=40".
                    text += line(std::string(1, letter) + std::to_string(o.slot) + "=" +
                                 std::to_string(value));
                }
            }
        }
    }
    return text;
}
