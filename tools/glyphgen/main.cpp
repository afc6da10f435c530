// towngame_glyphgen ROOT: bakes the native canvas font into
// ROOT/src/engine/glyph_atlas_data.cpp. The same bytes on every run on a
// machine with the same font.
#include "glyph_bake.h"

#include <exception>
#include <filesystem>
#include <fstream>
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
        const std::string text = glyphgen::glyph_atlas_source(glyphgen::bake_canvas_atlas());
        std::ofstream file(out, std::ios::binary);
        if (!(file << text) || !file.flush()) {
            std::cerr << "towngame_glyphgen: cannot write " << out.string() << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "towngame_glyphgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
