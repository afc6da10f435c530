// towngame_artgen ROOT: draws the game's pictures into ROOT/pics, its
// built-in front view into ROOT/src/content, its icon into ROOT/dist/icons
// and the level-format page's pictures into ROOT/docs/levels. The same
// pixels on every run.
#include "art_writer.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: towngame_artgen ROOT (the repository folder to write pics/ into)\n";
        return 2;
    }
    try {
        artgen::write_art(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "towngame_artgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
