// Game paths to files on disk: separators, Windows-1252 names stored as
// UTF-8, case-blind fallback per component, and whole-file reads.
#include "platform/file_lookup.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using test_files::CurrentDirectory;
using test_files::TempFolder;

// Makes the parent folders first, since an ofstream creates none and would fail without a word;
// the mistake would then show only as a lookup that finds nothing.
void touch(const std::filesystem::path& p) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

} // namespace

TEST(FileLookup, FindsExactNamesThenCaseBlindMatchesPerComponent) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows's file system is case-blind: it holds no two files whose names "
                    "differ only in case";
#endif
    TempFolder folder;
    const std::filesystem::path& base = folder.path();
    touch(base / "pics/town/ground.bmp");
    touch(base / "pics/gfx/dialog/°.bmp");
    touch(base / "pics/gfx/dialog/Anführung.bmp");
    // Both folders and the file differ in case from the query pics2\town\ä0.bmp, so the match has
    // to fold ä (byte E4) to Ä as well as the ASCII letters.
    touch(base / "PICS2/Town/Ä0.BMP");
    touch(base / "twins/A.bmp");
    touch(base / "twins/a.bmp");
    // Ω has no Windows-1252 byte. A lossy conversion of the name on disk would turn it into '?'
    // and let the query greek\?.bmp match.
    touch(base / "greek/Ω.bmp");

    struct Case {
        const char* game_path;
        const char* found; // relative to the folder, or nullptr
    };
    const Case cases[] = {
        {"pics\\town\\ground.bmp", "pics/town/ground.bmp"},
        {"pics/town/ground.bmp", "pics/town/ground.bmp"},
        {"pics\\\\town\\ground.bmp", "pics/town/ground.bmp"},
        {"PICS\\Town\\GROUND.BMP", "pics/town/ground.bmp"},
        {"pics\\gfx\\dialog\\\xB0.bmp", "pics/gfx/dialog/°.bmp"},
        {"pics\\gfx\\dialog\\ANF\xDCHRUNG.bmp", "pics/gfx/dialog/Anführung.bmp"},
        {"pics2\\town\\\xE4\x30.bmp", "PICS2/Town/Ä0.BMP"},
        // The exact name wins; else the first of the case-blind matches.
        {"twins\\a.bmp", "twins/a.bmp"},
        {"twins\\A.bmp", "twins/A.bmp"},
        {"twins\\a.BMP", "twins/A.bmp"},
        // A name outside the code page matches nothing, not even '?'.
        {"greek\\?.bmp", nullptr},
        {"pics\\town\\grounds.bmp", nullptr},
        {"pics\\town\\ground.bmp\\x", nullptr},
        {"nothing\\ground.bmp", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::filesystem::path> found = find_game_file(c.game_path, base);
        if (c.found == nullptr) {
            // The message is built only when the expectation fails, that is when found holds a
            // path, so an empty result is not dereferenced here.
            EXPECT_FALSE(found) << c.game_path << " found " << found->string();
        } else {
            ASSERT_TRUE(found) << c.game_path;
            // The comparison is of text alone, so the result must carry the spelling on disk and
            // not that of the query.
            EXPECT_EQ(found->lexically_relative(base).string(), c.found) << c.game_path;
        }
    }
}

TEST(FileLookup, RelativeToTheCurrentDirectoryWithoutBase) {
    TempFolder folder;
    touch(folder.path() / "data/test.ini");
    const CurrentDirectory inside(folder.path());
    const std::optional<std::filesystem::path> found = find_game_file("DATA\\Test.ini");
    ASSERT_TRUE(found);
    // Compares the files themselves, as the path found may be relative; it must therefore run
    // while the current directory is still the folder.
    EXPECT_TRUE(std::filesystem::equivalent(*found, folder.path() / "data/test.ini"));
}

TEST(FileLookup, ReadsWholeFilesAndNothingFromFolders) {
    TempFolder folder;
    // The length is given because the text holds a NUL: without it the string would end after "a".
    // Text mode on Windows would change \r\n and stop at \x1A, so the seven bytes also show a
    // binary read.
    const std::string content("a\0b\r\n\x1A\xFF", 7);
    folder.write("f.bin", content);
    EXPECT_EQ(read_whole_file(folder.path() / "f.bin"), content);
    EXPECT_FALSE(read_whole_file(folder.path()));
    EXPECT_FALSE(read_whole_file(folder.path() / "missing"));
}

TEST(FolderListings, ListEachFolderOnceAndFindWhatAFreshLookupFinds) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows's file system is case-blind: it holds no two files whose names "
                    "differ only in case";
#endif
    TempFolder folder;
    const std::filesystem::path& base = folder.path();
    for (int i = 0; i < 300; ++i) {
        touch(base / "Pics" / ("FILE" + std::to_string(i) + ".BMP"));
    }
    touch(base / "Pics/A.bmp");
    touch(base / "Pics/a.bmp");
    touch(base / "Pics/\xC3\x84rger.bmp"); // "Ärger" in UTF-8
    std::vector<std::string> names = {"pics\\A.BMP", "pics\\\xE4rger.bmp", "pics\\missing.bmp"};
    for (int i = 0; i < 300; i += 7) {
        names.push_back("PICS\\file" + std::to_string(i) + ".bmp");
    }
    // These answers are gathered before any FolderListings exists, so they can serve as the
    // reference for the same lookups below.
    std::vector<std::optional<std::filesystem::path>> fresh;
    for (const std::string& n : names) {
        fresh.push_back(find_game_file(n, base));
    }
    EXPECT_EQ(fresh[0], base / "Pics/A.bmp");
    EXPECT_EQ(fresh[1], base / "Pics/\xC3\x84rger.bmp");
    EXPECT_EQ(fresh[2], std::nullopt);

    // Not passed to find_game_file: it takes effect by being alive, so it must stay in scope for
    // the whole loop. The loop makes 46 lookups, 3 special names and 43 numbered ones (0, 7, up to
    // 294).
    const FolderListings listings;
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(find_game_file(names[i], base), fresh[i]) << names[i];
    }
    // The base and Pics, each once for all the names.
    EXPECT_EQ(listings.listed(), 2u);
}
