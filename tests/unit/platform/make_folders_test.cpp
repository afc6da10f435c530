// Folders made for outputs: every missing one on the way, nothing to do
// where the folder is there, and the system's reason where a file stands
// in the way.
#include "platform/make_folders.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(MakeFolders, MakesEveryMissingFolderOnTheWay) {
    const test_files::TempFolder folder;
    const fs::path deep = folder.path() / "a" / "b" / "c";
    EXPECT_EQ(make_folders(deep), "");
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_EQ(make_folders(deep), "");
    EXPECT_EQ(make_folders(folder.path() / "a" / "b" / "d" / ""), "");
    EXPECT_TRUE(fs::is_directory(folder.path() / "a" / "b" / "d"));
}

TEST(MakeFolders, AFileInTheWayGivesTheSystemsReason) {
    const test_files::TempFolder folder;
    std::ofstream(folder.path() / "file") << "in the way";
    EXPECT_NE(make_folders(folder.path() / "file"), "");
    EXPECT_NE(make_folders(folder.path() / "file" / "sub"), "");
}
