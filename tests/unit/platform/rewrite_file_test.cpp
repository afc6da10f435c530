// A settings file that cannot be rewritten is named plainly in the error:
// the file the player has, left as it is, with no system prefix of the
// file's final name. A file with a second hard link is written in place,
// cut at the new text's end.
#include "platform/output_files.h"
#include "support/read_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

TEST(RewriteFile, AFolderInTheFilesPlaceIsLeftAndNamedPlainly) {
    const test_files::TempFolder folder;
    const std::filesystem::path place = folder.path() / "towngame.ini";
    std::filesystem::create_directory(place);
    try {
        rewrite_file(
            place, 1024, [](const std::optional<std::string>&) { return "x = 1\n"; },
            "settings file", std::chrono::seconds(1));
        FAIL() << "a folder was rewritten";
    } catch (const OutputError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("cannot write the settings file ", 0), 0u) << message;
        EXPECT_NE(message.find("towngame.ini: not an ordinary file; it is left as it is"),
                  std::string::npos)
            << message;
        EXPECT_EQ(message.find("\\\\?\\"), std::string::npos) << message;
    }
    EXPECT_TRUE(std::filesystem::is_directory(place));
}

TEST(RewriteFile, AFileWithASecondHardLinkIsWrittenInPlaceAndCutAtTheNewEnd) {
    const test_files::TempFolder folder;
    const std::filesystem::path place = folder.path() / "towngame.ini";
    const std::filesystem::path backup = folder.path() / "backup.ini";
    std::ofstream(place, std::ios::binary) << "scale = 2\nfullscreen = false\n";
    std::error_code no_hard_links;
    std::filesystem::create_hard_link(place, backup, no_hard_links);
    if (no_hard_links) {
        GTEST_SKIP() << "this file system makes no hard links: " << no_hard_links.message();
    }
    rewrite_file(
        place, 1024,
        [](const std::optional<std::string>& old) {
            EXPECT_EQ(old, "scale = 2\nfullscreen = false\n");
            return "scale = 3\n";
        },
        "settings file", std::chrono::seconds(1));
    // The other name holds the new text too: the file was not replaced.
    EXPECT_EQ(test_files::read_file(place), "scale = 3\n");
    EXPECT_EQ(test_files::read_file(backup), "scale = 3\n");
}
