// The level-format page stays true: its key table lists exactly the keys the
// level load reads, and its pictures are exactly the ones the generator
// draws with the game's frame code.
#include "content/level_file.h"
#include "level_doc_pictures.h"
#include "support/read_file.h"
#include "support/sdl_png_reference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Holds docs/levels.md against the code in both directions. The key table is parsed back out of
// the Markdown and compared, as a set of section and key pairs, with the tables of the level load;
// the pictures are compared with a fresh drawing, with the page's links and with the folder's
// contents.
const fs::path SourceDir = TOWNGAME_SOURCE_DIR;

std::string page() {
    return test_files::read_file(SourceDir / "docs" / "levels.md");
}

} // namespace

TEST(LevelsPage, ListsExactlyTheKeysTheLoadReads) {
    std::set<std::pair<std::string, std::string>> listed;
    // Group 1 is the section, group 2 the key, and group 3 matches only for numbered keys, written
    // with an italic n. Section Abc with key X and that n is stored as Abc and Xn.
    const std::regex row(R"(^\| `\[([A-Za-z]+)\]` \| `([A-Za-z_]+)`(\*n\*)? \|)");
    std::istringstream in(page());
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row)) {
            listed.insert({m[1], m[2].str() + (m[3].matched ? "n" : "")});
        }
    }
    std::set<std::pair<std::string, std::string>> read;
    for (const LevelStartKey& k : LevelStartKeys) {
        read.insert({k.section, k.key});
    }
    for (const LevelSlotKey& k : LevelSlotKeys) {
        // Slot keys are a letter and a number; the n stands for the number, as in the parsed rows.
        read.insert({k.section, std::string(1, k.letter) + "n"});
    }
    EXPECT_EQ(listed, read);
}

TEST(LevelsPage, PicturesAreWhatTheGeneratorDrawsAndAllAreShown) {
    const std::string text = page();
    std::set<std::string> committed;
    for (const auto& f : fs::directory_iterator(artgen::level_doc_folder(SourceDir))) {
        committed.insert(f.path().filename().string());
    }
    std::set<std::string> drawn;
    for (const artgen::DocPicture& d : artgen::level_doc_pictures()) {
        drawn.insert(d.name);
        // Compares decoded pixels, not file bytes, so a differently packed PNG of the same picture
        // passes.
        EXPECT_TRUE(sdl_png::read(artgen::level_doc_folder(SourceDir) / d.name) == d.picture)
            << d.name << " differs from what the generator draws; run the artgen target";
        EXPECT_NE(text.find("(levels/" + d.name + ")"), std::string::npos)
            << d.name << " is not on the page";
    }
    // A file in the folder that is no longer drawn fails here.
    EXPECT_EQ(committed, drawn);
}
