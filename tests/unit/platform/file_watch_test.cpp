// The file watch: each way a save reaches the disk is a change of a watched
// file, a change to another file in the same folder is none, and a change
// is told once.
#include "platform/file_watch.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using test_files::TempFolder;

TEST(FileWatch, EveryKindOfSaveIsAChangeOfItsFileOnly) {
    struct Case {
        const char* what;
        void (*save)(const TempFolder&);
        bool changes;
    };
    const Case cases[] = {
        {"written in place", [](const TempFolder& f) { f.write("level.tmj", "{}"); }, true},
        {"renamed over",
         [](const TempFolder& f) {
             // The new content arrives as a different file that takes over the name, so watching
             // only the file first opened would miss it.
             f.write("level.tmj.part", "{}");
             std::filesystem::rename(f.path() / "level.tmj.part", f.path() / "level.tmj");
         },
         true},
        {"removed", [](const TempFolder& f) { std::filesystem::remove(f.path() / "level.tmj"); },
         true},
        {"another file of the folder", [](const TempFolder& f) { f.write("other.txt", "x"); },
         false},
    };
    for (const Case& c : cases) {
        const TempFolder folder;
        // Each case gets its own folder and watch, so no earlier save can count. The old text has
        // 9 bytes and the new one 2, so the size differs even if both writes get the same time
        // stamp.
        folder.write("level.tmj", "{\"old\":1}");
        // npc.txt never exists here; a watched file that stays absent must not count as a change.
        FileWatch watch({folder.path() / "level.tmj", folder.path() / "npc.txt"});
        EXPECT_FALSE(watch.changed()) << c.what << ": nothing happened yet";
        c.save(folder);
        EXPECT_EQ(watch.changed(), c.changes) << c.what;
        // Asking takes the change: the call before has already reported it.
        EXPECT_FALSE(watch.changed()) << c.what << ": told twice";
    }
}

TEST(FileWatch, AFileMadeAfterTheWatchBeganIsAChange) {
    const TempFolder folder;
    FileWatch watch({folder.path() / "npc.txt"});
    folder.write("npc.txt", "Hallo");
    EXPECT_TRUE(watch.changed());
}

TEST(FileWatch, AFileInAFolderMadeAfterTheWatchBeganIsAChange) {
    const TempFolder folder;
    // Neither the folder nor the file exists yet, and the watch must still accept the path.
    FileWatch watch({folder.path() / "maps" / "level.tmj"});
    std::filesystem::create_directory(folder.path() / "maps");
    folder.write("maps/level.tmj", "{}");
    EXPECT_TRUE(watch.changed());
    // Making the folder and then the file counts as one change, used up by the first call.
    EXPECT_FALSE(watch.changed());
}
