// Game paths to files on disk: separators, Windows-1252 names stored as
// UTF-8, case-blind fallback per component, and whole-file reads.
#include "platform/file_lookup.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using content_files::CurrentDirectory;
using content_files::TempFolder;

// The parent folders are created first, because std::ofstream makes a file but not the folders
// above it.
void touch(const std::filesystem::path& p) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

} // namespace

TEST(FileLookup, FindsExactNamesThenCaseBlindMatchesPerComponent) {
    TempFolder folder;
    const std::filesystem::path& base = folder.path();
    touch(base / "pics/town/ground.bmp");
    touch(base / "pics/gfx/dialog/°.bmp");
    touch(base / "pics/gfx/dialog/Anführung.bmp");
    touch(base / "PICS2/Town/Ä0.BMP");
    // These two names differ only in case, so the test needs a case-sensitive file system;
    // elsewhere they would be one file.
    touch(base / "twins/A.bmp");
    touch(base / "twins/a.bmp");
    touch(base / "greek/Ω.bmp");

    struct Case {
        const char* game_path;
        const char* found; // relative to the folder, or nullptr
    };
    // Inputs are Windows-1252 bytes, expected names UTF-8: \xDC is Ü and must match the ü on disk.
    // The digit 0 after \xE4 is spelled \x30, since a hex escape takes in every hex digit that
    // follows and \xE40 would not fit a char.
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
            // The message is evaluated only when the check fails, that is when `found` holds a
            // path, so the dereference is valid.
            EXPECT_FALSE(found) << c.game_path << " found " << found->string();
        } else {
            // ASSERT ends the test here, before the next line could dereference an empty optional.
            ASSERT_TRUE(found) << c.game_path;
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
    // Compares the files themselves rather than the path text, since a result relative to the
    // current directory need not be spelled like the folder's path.
    EXPECT_TRUE(std::filesystem::equivalent(*found, folder.path() / "data/test.ini"));
}

TEST(FileLookup, ReadsWholeFilesAndNothingFromFolders) {
    TempFolder folder;
    // The length is given because the string would otherwise end at the NUL after "a". CR LF and
    // \x1A are bytes that a text-mode read can change or stop at on Windows.
    const std::string content("a\0b\r\n\x1A\xFF", 7);
    folder.write("f.bin", content);
    EXPECT_EQ(read_whole_file(folder.path() / "f.bin"), content);
    EXPECT_FALSE(read_whole_file(folder.path()));
    EXPECT_FALSE(read_whole_file(folder.path() / "missing"));
}
