// The sprite catalogue: its 240 entries in load order with their paths, the
// load into the four lists, and the stop at the first failing file.
#include "base/platform_error.h"
#include "content/sprite_catalogue.h"
#include "platform/utf8_path.h"
#include "support/catalogue_files.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using test_files::catalogue_colour;
using test_files::CurrentDirectory;
using test_files::TempFolder;
using test_files::write_catalogue_pictures;

// One set of the four image lists, empty until a load. form() hands them over together, and the
// lists filled through it are these members, so a test can read lists_.gfx right after loading.
struct Lists {
    TDXImageList player1{"player1", Player1Slots};
    TDXImageList wald{"wald", WaldSlots};
    TDXImageList gfx{"gfx", GfxSlots};
    TDXImageList Enemy{"Enemy", EnemySlots};
    FormImageLists form() { return {player1, wald, gfx, Enemy}; }
    // The form object is a temporary, but the reference returned is to a member of this struct and
    // stays valid as long as the struct does.
    TDXImageList& named(const std::string& name) {
        return test_files::catalogue_list(form(), name);
    }
};

// Starts each test with a complete set of picture files on disk, so that a test has to change just
// the files it is about. The members exist before the constructor body runs, which is what allows
// it to write into folder_.
class CatalogueFolder : public ::testing::Test {
  protected:
    CatalogueFolder() { write_catalogue_pictures(folder_); }

    // Gives the position of an entry in load order, which the failure test uses as the border
    // between loaded and unloaded slots. An unknown pair throws, since a made-up index would move
    // that border without notice.
    std::size_t index_of(const std::string& list, int slot) const {
        const std::vector<CatalogueEntry>& entries = sprite_catalogue();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].list == list && entries[i].slot == slot) {
                return i;
            }
        }
        throw std::logic_error("no catalogue entry " + list + " " + std::to_string(slot));
    }

    TempFolder folder_;
    CurrentDirectory inside_{folder_.path()};
    Lists lists_;
};

} // namespace

TEST(SpriteCatalogue, LoadOrderIsEnemyThenGfxThenWaldThenPlayer) {
    std::vector<std::pair<std::string, int>> expected;
    // Both ends are included. The four calls give 7 + 119 + 26 + 88 = 240 entries, and their order
    // is the load order being checked.
    const auto add = [&](const char* list, int first, int last) {
        for (int slot = first; slot <= last; ++slot) {
            expected.emplace_back(list, slot);
        }
    };
    add("Enemy", 1, 7);
    add("gfx", 0, 118);
    add("wald", 0, 25);
    add("player1", 1, 88);
    std::vector<std::pair<std::string, int>> actual;
    std::set<std::string> paths;
    for (const CatalogueEntry& e : sprite_catalogue()) {
        actual.emplace_back(e.list, e.slot);
        // insert reports false in second when the path is already in the set, so two slots sharing
        // one file are caught here.
        EXPECT_TRUE(paths.insert(e.path).second) << "twice: " << e.path;
    }
    EXPECT_EQ(actual.size(), 240u);
    EXPECT_EQ(actual, expected);
}

TEST(SpriteCatalogue, PathsAreWrittenAsTheGameWritesThem) {
    struct Case {
        const char* list;
        int slot;
        const char* path;
    };
    // The samples sit mostly at the ends of numbered runs, where a wrong offset shows. Letters
    // take two slots each from 60 on, so z1 is 60 + 25 * 2 + 1 = 111. In player1 the groups 8, 6,
    // 2, 4 have 8 walk, 7 jump, 1 stand and 6 punch pictures each, so jump starts at 1 + 4 * 8 =
    // 33 and punch at 65. Names above 127 are single bytes; the literal is split where a digit
    // follows the escape, because it would be read as part of it.
    const Case cases[] = {
        {"Enemy", 1, "pics\\enemy\\bobba\\enemy1.bmp"},
        {"Enemy", 6, "pics\\enemy\\bobba\\enemy6.bmp"},
        {"Enemy", 7, "pics\\enemy\\enemy2.bmp"},
        {"gfx", 0, "pics\\gfx\\Z0.bmp"},
        {"gfx", 13, "pics\\gfx\\Z13.bmp"},
        {"gfx", 14, "pics\\gfx\\HUD.bmp"},
        {"gfx", 15, "pics\\gfx\\dialog\\rahmen_oben.bmp"},
        {"gfx", 16, "pics\\gfx\\dialog\\rahmen_mitte.bmp"},
        {"gfx", 17, "pics\\gfx\\dialog\\rahmen_unten.bmp"},
        {"gfx", 18, "pics\\gfx\\dialog\\!.bmp"},
        {"gfx", 19, "pics\\gfx\\dialog\\#.bmp"},
        {"gfx", 25, "pics\\gfx\\dialog\\apostroph.bmp"},
        {"gfx", 26, "pics\\gfx\\dialog\\-.bmp"},
        {"gfx", 32, "pics\\gfx\\dialog\\~.bmp"},
        {"gfx", 34, "pics\\gfx\\dialog\\=.bmp"},
        {"gfx", 35, "pics\\gfx\\dialog\\\xB0.bmp"},
        {"gfx", 36, "pics\\gfx\\dialog\\0.bmp"},
        {"gfx", 45, "pics\\gfx\\dialog\\9.bmp"},
        {"gfx", 46, "pics\\gfx\\dialog\\Anf\xFChrung.bmp"},
        {"gfx", 47, "pics\\gfx\\dialog\\backslash.bmp"},
        {"gfx", 53, "pics\\gfx\\dialog\\punkt.bmp"},
        {"gfx", 56, "pics\\gfx\\dialog\\space.bmp"},
        {"gfx", 58, "pics\\gfx\\dialog\\strich.bmp"},
        {"gfx", 59, "pics\\gfx\\dialog\\pipe.bmp"},
        {"gfx", 60, "pics\\gfx\\dialog\\a0.bmp"},
        {"gfx", 61, "pics\\gfx\\dialog\\a1.bmp"},
        {"gfx", 62, "pics\\gfx\\dialog\\b0.bmp"},
        {"gfx", 111, "pics\\gfx\\dialog\\z1.bmp"},
        {"gfx", 112,
         "pics\\gfx\\dialog\\\xE4"
         "0.bmp"},
        {"gfx", 113,
         "pics\\gfx\\dialog\\\xE4"
         "1.bmp"},
        {"gfx", 114,
         "pics\\gfx\\dialog\\\xF6"
         "0.bmp"},
        {"gfx", 115,
         "pics\\gfx\\dialog\\\xF6"
         "1.bmp"},
        {"gfx", 116,
         "pics\\gfx\\dialog\\\xFC"
         "0.bmp"},
        {"gfx", 117,
         "pics\\gfx\\dialog\\\xFC"
         "1.bmp"},
        {"gfx", 118, "pics\\gfx\\dialog\\sz.bmp"},
        {"wald", 0, "pics\\town\\shadow.bmp"},
        {"wald", 1, "pics\\town\\ground.bmp"},
        {"wald", 2, "pics\\town\\Halb_1.bmp"},
        {"wald", 10, "pics\\town\\Halb_9.bmp"},
        {"wald", 11, "pics\\town\\stone1.bmp"},
        {"wald", 12, "pics\\town\\stone2.bmp"},
        {"wald", 13, "pics\\town\\stone_br1.bmp"},
        {"wald", 16, "pics\\town\\stone_br4.bmp"},
        {"wald", 17, "pics\\town\\brick1.bmp"},
        {"wald", 25, "pics\\town\\brick9.bmp"},
        {"player1", 1, "pics\\velmo\\walk\\8_1.bmp"},
        {"player1", 8, "pics\\velmo\\walk\\8_8.bmp"},
        {"player1", 9, "pics\\velmo\\walk\\6_1.bmp"},
        {"player1", 17, "pics\\velmo\\walk\\2_1.bmp"},
        {"player1", 32, "pics\\velmo\\walk\\4_8.bmp"},
        {"player1", 33, "pics\\velmo\\jump\\8_1.bmp"},
        {"player1", 39, "pics\\velmo\\jump\\8_7.bmp"},
        {"player1", 40, "pics\\velmo\\jump\\6_1.bmp"},
        {"player1", 60, "pics\\velmo\\jump\\4_7.bmp"},
        {"player1", 61, "pics\\velmo\\stand\\8.bmp"},
        {"player1", 62, "pics\\velmo\\stand\\6.bmp"},
        {"player1", 63, "pics\\velmo\\stand\\2.bmp"},
        {"player1", 64, "pics\\velmo\\stand\\4.bmp"},
        {"player1", 65, "pics\\velmo\\punch\\8_1.bmp"},
        {"player1", 71, "pics\\velmo\\punch\\6_1.bmp"},
        {"player1", 82, "pics\\velmo\\punch\\2_6.bmp"},
        {"player1", 88, "pics\\velmo\\punch\\4_6.bmp"},
    };
    for (const Case& c : cases) {
        // Without this flag a sample whose slot is absent from the catalogue would pass, because
        // the path comparison would never run.
        bool found = false;
        for (const CatalogueEntry& e : sprite_catalogue()) {
            if (e.list == c.list && e.slot == c.slot) {
                EXPECT_EQ(e.path, c.path) << c.list << " " << c.slot;
                found = true;
            }
        }
        EXPECT_TRUE(found) << c.list << " " << c.slot;
    }
}

TEST_F(CatalogueFolder, EveryFileLandsInItsSlotAndOtherSlotsStayEmpty) {
    load_sprite_catalogue(lists_.form());
    const std::vector<CatalogueEntry>& entries = sprite_catalogue();
    // Remembers the filled slots, so that the second half of the test can look at the remaining
    // ones.
    std::set<std::pair<std::string, int>> loaded;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TPictureCollectionItem& item = lists_.named(entries[i].list).item(entries[i].slot);
        // Stops here when there is no picture, because the next line dereferences it.
        ASSERT_TRUE(item.has_picture()) << entries[i].path;
        // The expected colour follows from the index in load order, so a picture that landed in
        // another entry's slot shows up as a wrong colour.
        EXPECT_EQ(*item.picture(), PixelBuffer(2, 1, catalogue_colour(i))) << entries[i].path;
        loaded.emplace(entries[i].list, entries[i].slot);
    }
    for (const char* name : {"player1", "wald", "gfx", "Enemy"}) {
        TDXImageList& list = lists_.named(name);
        // Walks the full length of each list, including slots no entry names, such as slot 0 of
        // player1 and Enemy, whose entries start at 1.
        for (int slot = 0; slot < list.count(); ++slot) {
            if (!loaded.contains({name, slot})) {
                EXPECT_FALSE(list.item(slot).has_picture()) << name << " " << slot;
            }
        }
    }
}

TEST_F(CatalogueFolder, NamesWithBytesAbove127AreFoundUnderExactlyThoseNames) {
    // Stored in UTF-8 on disk; each file here gets a colour of its own.
    struct Case {
        int slot;
        const char* utf8_name;
    };
    // The slot numbers tie each name to its catalogue entry, where the same name is held in single
    // bytes: slot 35 has \xB0 there and the two-byte UTF-8 form here.
    const Case cases[] = {{35, "°.bmp"},   {46, "Anführung.bmp"}, {112, "ä0.bmp"}, {113, "ä1.bmp"},
                          {114, "ö0.bmp"}, {115, "ö1.bmp"},       {116, "ü0.bmp"}, {117, "ü1.bmp"}};
    const std::filesystem::path dialog = folder_.path() / "pics" / "gfx" / "dialog";
    for (const Case& c : cases) {
        // A narrow name would be read in the ANSI code page on Windows.
        const std::filesystem::path file = dialog / utf8_path(c.utf8_name);
        // Must hold before the file is replaced. If the pictures had been stored under another
        // spelling, the write below would add a second file beside it instead of replacing the one
        // under test.
        ASSERT_TRUE(std::filesystem::exists(file)) << c.utf8_name;
        std::filesystem::remove(file);
        // The slot number serves as the red value. The slots used here are all different and below
        // 256, so the colour tells which file was read.
        const auto colour = rgb(static_cast<std::uint8_t>(c.slot), 1, 2);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the catalogue is loaded.
        std::ofstream(file, std::ios::binary)
            << bmp::as_string(bmp::bmp24(PixelBuffer(1, 1, colour)));
    }
    load_sprite_catalogue(lists_.form());
    for (const Case& c : cases) {
        const TPictureCollectionItem& item = lists_.gfx.item(c.slot);
        ASSERT_TRUE(item.has_picture()) << c.utf8_name;
        EXPECT_EQ(item.picture()->pixel(0, 0), rgb(static_cast<std::uint8_t>(c.slot), 1, 2))
            << c.utf8_name;
    }
}

TEST_F(CatalogueFolder, TheFirstFailingFileStopsTheLoad) {
    struct Case {
        const char* list;
        int slot;
        bool damaged; // else missing
        const char* message;
    };
    // The failing entries lie inside a list, at the start of one and at the very end of the
    // catalogue. Their load indices are 7 + 46 = 53, 7 + 119 = 126 and 239. The first message has
    // its name in UTF-8, although the catalogue path holds the single byte \xFC.
    const Case cases[] = {
        {"gfx", 46, false, "Datei pics\\gfx\\dialog\\Anführung.bmp kann nicht geöffnet werden"},
        {"wald", 0, true, "Bitmap ist ungültig"},
        {"player1", 88, false, "Datei pics\\velmo\\punch\\4_6.bmp kann nicht geöffnet werden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::size_t failing = index_of(c.list, c.slot);
        const CatalogueEntry& entry = sprite_catalogue()[failing];
        // The catalogue path has backslashes and single-byte characters, so it has to be
        // translated before the file system calls can use it.
        const std::filesystem::path file = folder_.disk_path(entry.path);
        std::filesystem::remove(file);
        if (c.damaged) {
            // The text begins with the two magic bytes of a bitmap but has no usable header behind
            // them. The file can be opened, which is why this case expects the decoding message
            // and not the one about opening.
            folder_.write(entry.path, "BM not really a bitmap");
        }
        // New lists for each case. Pictures left from an earlier case would make slots behind the
        // failure look loaded.
        Lists lists;
        try {
            load_sprite_catalogue(lists.form());
            ADD_FAILURE() << "loaded";
        } catch (const PlatformError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        const std::vector<CatalogueEntry>& entries = sprite_catalogue();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // What was loaded before the failure stays in place, and the failing slot and those
            // after it are empty. For gfx 46 that means entries 0 to 52 have a picture and 53 to
            // 239 have none.
            EXPECT_EQ(lists.named(entries[i].list).item(entries[i].slot).has_picture(), i < failing)
                << entries[i].path;
        }
        // Puts the removed or damaged file back. Otherwise the next case would already stop at
        // this one, as with gfx 46, which comes before wald 0 in load order.
        write_catalogue_pictures(folder_);
    }
}
