// towngame_glyphgen ROOT: bakes the native canvas font into
// ROOT/src/engine/glyph_atlas_data.cpp. The same bytes on every run on a
// machine with the same font.
#include "glyph_bake.h"
#include "platform/output_files.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: towngame_glyphgen ROOT (the repository folder to write the atlas "
                     "into)\n";
        return 2;
    }
    try {
        const std::filesystem::path out =
            std::filesystem::path(argv[1]) / "src" / "engine" / "glyph_atlas_data.cpp";
        write_whole_file(out, glyphgen::glyph_atlas_source(glyphgen::bake_canvas_atlas()),
                         "glyph atlas source");
    } catch (const std::exception& e) {
        std::cerr << "towngame_glyphgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
