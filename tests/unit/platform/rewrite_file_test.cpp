// A settings file that cannot be rewritten is named plainly in the error:
// the file the player has, left as it is, with no system prefix of the
// file's final name.
#include "platform/output_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(RewriteFile, AFolderInTheFilesPlaceIsLeftAndNamedPlainly) {
    const test_files::TempFolder folder;
    const std::filesystem::path place = folder.path() / "towngame.ini";
    std::filesystem::create_directory(place);
    try {
        rewrite_file(
            place, 1024, [](const std::optional<std::string>&) { return "x = 1\n"; },
            "settings file");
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
