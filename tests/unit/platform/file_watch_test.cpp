// The file watch: each way a save reaches the disk is a change of a watched
// file, a change to another file in the same folder is none, and a change
// is told once; through a link, every step on the way counts, also where
// only the time and size are compared; a folder made again is watched again.
#include "platform/file_stamps.h"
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

namespace {

// A level reached through a link, level.tmj -> t/a.tmj, and each way the
// target can change without the link being touched.
struct LinkCase {
    const char* what;
    void (*change)(const TempFolder&);
};

const LinkCase LinkCases[] = {
    {"the target edited in place", [](const TempFolder& f) { f.write("t/a.tmj", "{\"new\":22}"); }},
    {"the target replaced by a rename in its folder",
     [](const TempFolder& f) {
         f.write("t/a.tmj.part", "{\"new\":22}");
         std::filesystem::rename(f.path() / "t" / "a.tmj.part", f.path() / "t" / "a.tmj");
     }},
    {"the target's folder swapped",
     [](const TempFolder& f) {
         std::filesystem::create_directory(f.path() / "t2");
         f.write("t2/a.tmj", "{\"new\":22}");
         std::filesystem::rename(f.path() / "t", f.path() / "t.old");
         std::filesystem::rename(f.path() / "t2", f.path() / "t");
     }},
};

// The folder with t/a.tmj and the link to it; false where links cannot be
// made.
bool make_linked_level(const TempFolder& f) {
    std::filesystem::create_directory(f.path() / "t");
    f.write("t/a.tmj", "{\"old\":1}");
    std::error_code ec;
    std::filesystem::create_symlink(std::filesystem::path("t") / "a.tmj", f.path() / "level.tmj",
                                    ec);
    return !ec;
}

} // namespace

TEST(FileWatch, AChangeAtAnyStepThroughALinkIsSeen) {
    for (const LinkCase& c : LinkCases) {
        const TempFolder folder;
        if (!make_linked_level(folder)) {
            GTEST_SKIP() << "this system makes no symbolic links here";
        }
        FileWatch watch({folder.path() / "level.tmj"});
        EXPECT_FALSE(watch.changed()) << c.what << ": nothing happened yet";
        c.change(folder);
        EXPECT_TRUE(watch.changed()) << c.what;
        EXPECT_FALSE(watch.changed()) << c.what << ": told twice";
        // And the next edit of the target, wherever it is now.
        folder.write("t/a.tmj", "{\"newer\":333}");
        EXPECT_TRUE(watch.changed()) << c.what << ": the edit after";
    }
}

// Where the system gives no events, the time and size of what the link
// points at tell the same changes.
TEST(FileStamps, AChangeAtAnyStepThroughALinkIsSeen) {
    for (const LinkCase& c : LinkCases) {
        const TempFolder folder;
        if (!make_linked_level(folder)) {
            GTEST_SKIP() << "this system makes no symbolic links here";
        }
        FileStamps stamps({folder.path() / "level.tmj"});
        EXPECT_FALSE(stamps.changed()) << c.what;
        c.change(folder);
        EXPECT_TRUE(stamps.changed()) << c.what;
        EXPECT_FALSE(stamps.changed()) << c.what << ": told twice";
    }
}

TEST(FileWatch, AFolderDeletedAndMadeAgainIsWatchedAgain) {
    const TempFolder folder;
    std::filesystem::create_directory(folder.path() / "w");
    folder.write("w/level.tmj", "{\"old\":1}");
    FileWatch watch({folder.path() / "w" / "level.tmj"});
    std::filesystem::remove_all(folder.path() / "w");
    EXPECT_TRUE(watch.changed());
    std::filesystem::create_directory(folder.path() / "w");
    folder.write("w/level.tmj", "{\"new\":22}");
    EXPECT_TRUE(watch.changed());
    EXPECT_FALSE(watch.changed());
    // Every later change is seen in the folder made again.
    for (const char* text : {"{\"newer\":333}", "{\"newest\":4444}"}) {
        folder.write("w/level.tmj", text);
        EXPECT_TRUE(watch.changed()) << text;
    }
}

// The game's own files are named from the current folder, its data folder:
// deleted and made again, the folder is watched again where it was.
TEST(FileWatch, AFileNamedFromACurrentFolderDeletedAndMadeAgainIsWatchedThere) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows deletes no folder that is a program's current folder";
#endif
    const TempFolder folder;
    const std::filesystem::path w = folder.path() / "w";
    std::filesystem::create_directory(w);
    folder.write("w/level.tmj", "{\"old\":1}");
    const test_files::CurrentDirectory in(w);
    FileWatch watch({"level.tmj"});
    std::filesystem::remove_all(w);
    EXPECT_TRUE(watch.changed());
    std::filesystem::create_directory(w);
    folder.write("w/level.tmj", "{\"new\":22}");
    EXPECT_TRUE(watch.changed());
    folder.write("w/level.tmj", "{\"newer\":333}");
    EXPECT_TRUE(watch.changed());
}
