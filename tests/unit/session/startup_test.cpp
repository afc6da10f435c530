// Start-up with the run-time files in place, and with each kind of failure:
// the error reported, the start-up steps skipped after it, and what the game
// is left with.
#include "engine/error_box.h"
#include "session/main_form.h"
#include "support/catalogue_files.h"
#include "support/small_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_files::CurrentDirectory;
using test_files::TempFolder;

// The state a start-up leaves when it fails while loading pictures: only
// Facing, set before them.
GameState stopped_in_pictures() {
    GameState s;
    s.Facing = 2;
    return s;
}

// `s` with the HUD values that start-up sets right after the pictures.
GameState with_hud_values(GameState s) {
    s.Health = 150;
    s.HealthMax = 200;
    s.SecondBar = 87;
    s.SecondBarMax = 123;
    return s;
}

GameState with_level(GameState s) {
    return test_files::with_small_level(with_hud_values(s));
}

// The 240 pictures, the level and the dialogue line.
void write_run_time_files(const TempFolder& folder) {
    test_files::write_catalogue_pictures(folder);
    folder.write("data\\test.ini", test_files::SmallLevel);
    // Only the first line may reach DialogText and the caption; the second is there to show that
    // it is left out.
    folder.write("data\\npc.txt", "Hallo Velmo!\r\nZweite Zeile\r\n");
}

// A test calls start() and then compares the state, the errors and the loaded pictures. start()
// clears neither state_ nor errors_, so a test that starts more than once must reset both in
// between.
class StartUp : public ::testing::Test {
  protected:
    // Constructs the form with `where` as the current directory, collecting
    // the errors it reports.
    void start(const std::filesystem::path& where) {
        // The form's constructor does the loading, so the folder has to be current while it runs.
        const CurrentDirectory inside(where);
        form_ = std::make_unique<TForm1>(
            state_, [this](const std::string& message) { errors_.push_back(message); });
    }

    // Which catalogue entries hold a picture, in load order.
    std::vector<bool> loaded() const {
        // Follows the catalogue's order, so a start-up that stops part way gives a run of true
        // followed by false.
        std::vector<bool> out;
        FormImageLists lists = form_->lists();
        for (const CatalogueEntry& e : sprite_catalogue()) {
            out.push_back(test_files::catalogue_list(lists, e.list).item(e.slot).has_picture());
        }
        return out;
    }

    // The form works on state_ and reports into errors_. Both are declared before form_, so they
    // are destroyed after it.
    GameState state_;
    std::vector<std::string> errors_;
    std::unique_ptr<TForm1> form_;
};

} // namespace

TEST_F(StartUp, WithEveryFileInPlace) {
    const TempFolder folder;
    write_run_time_files(folder);
    start(folder.path());
    EXPECT_EQ(errors_, std::vector<std::string>{});
    GameState expected = with_level(stopped_in_pictures());
    expected.DialogText = "Hallo Velmo!";
    EXPECT_EQ(state_, expected);
    EXPECT_EQ(form_->Caption, "Hallo Velmo!");
    EXPECT_EQ(loaded(), std::vector<bool>(240, true));
    // This picture is no catalogue entry, so loaded() does not cover it: the last test finds it
    // present while every entry there is empty.
    EXPECT_TRUE(form_->player1.item(0).has_picture());
    for (int slot = 0; slot <= 88; ++slot) {
        EXPECT_EQ(form_->player1.item(slot).TransparentColor, clWhite) << slot;
    }
    EXPECT_FALSE(form_->wald.item(1).Transparent);
}

TEST_F(StartUp, FailuresStopStartUpAtTheirStep) {
    const std::string first_picture = "pics\\enemy\\bobba\\enemy1.bmp";
    const std::string hud = "pics\\gfx\\HUD.bmp";
    struct Case {
        // A null box_text means that start-up reports no error at all, even though a file is
        // missing or empty.
        const char* name;
        std::function<void(const TempFolder&)> damage;
        const char* box_text;
        GameState state;
        std::string caption;
        std::size_t pictures; // catalogue entries loaded, in load order
    };
    // The level is read before the dialogue file, so a dialogue failure still leaves the HUD and
    // level values. A missing level is no error, and the dialogue line is then still read.
    const GameState level_no_line = with_level(stopped_in_pictures());
    GameState line_no_level = with_hud_values(stopped_in_pictures());
    line_no_level.DialogText = "Hallo Velmo!";
    // The HUD case expects 7 + 14 = 21 entries loaded, so the HUD is the 22nd in load order and
    // the 219 from it onwards stay empty. An unreadable dialogue file leaves the caption at Form1,
    // while an empty one sets it to an empty text.
    const Case cases[] = {
        {"first enemy picture missing",
         [&](const TempFolder& f) { std::filesystem::remove(f.disk_path(first_picture)); },
         "Datei pics\\enemy\\bobba\\enemy1.bmp kann nicht geöffnet werden.", stopped_in_pictures(),
         "Form1", 0},
        {"HUD picture no bitmap", [&](const TempFolder& f) { f.write(hud, "BM?"); },
         "Bitmap ist ungültig.", stopped_in_pictures(), "Form1", 7 + 14},
        {"dialogue file missing",
         [](const TempFolder& f) { std::filesystem::remove(f.disk_path("data\\npc.txt")); },
         "Datei nicht gefunden.", level_no_line, "Form1", 240},
        {"dialogue file a folder",
         [](const TempFolder& f) {
             // The file has to go first, since a directory cannot be created under a name that a
             // file still holds.
             std::filesystem::remove(f.disk_path("data\\npc.txt"));
             std::filesystem::create_directory(f.disk_path("data\\npc.txt"));
         },
         "Datei data\\npc.txt kann nicht gelesen werden.", level_no_line, "Form1", 240},
        {"level file missing",
         [](const TempFolder& f) { std::filesystem::remove(f.disk_path("data\\test.ini")); },
         nullptr, line_no_level, "Hallo Velmo!", 240},
        {"dialogue file empty", [](const TempFolder& f) { f.write("data\\npc.txt", ""); }, nullptr,
         level_no_line, "", 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh, complete folder, so the damage done by one never reaches the
        // next.
        const TempFolder folder;
        write_run_time_files(folder);
        c.damage(folder);
        state_ = GameState{};
        errors_.clear();
        start(folder.path());
        if (c.box_text == nullptr) {
            EXPECT_EQ(errors_, std::vector<std::string>{});
        } else {
            ASSERT_EQ(errors_.size(), 1u);
            // The box text is derived from the reported message: the last test shows the bare
            // message, which lacks the closing full stop.
            EXPECT_EQ(error_box_text(errors_[0]), c.box_text);
        }
        EXPECT_EQ(state_, c.state);
        EXPECT_EQ(form_->Caption, c.caption);
        std::vector<bool> expected(240, false);
        // With 21 pictures, entries 0 to 20 are expected true. Comparing all 240 also proves that
        // nothing was loaded after the failure.
        std::fill_n(expected.begin(), c.pictures, true);
        EXPECT_EQ(loaded(), expected);
        EXPECT_TRUE(form_->player1.item(0).has_picture());
    }
}

TEST_F(StartUp, FromAnotherFolderOnlyTheFrontViewIsThere) {
    const TempFolder elsewhere;
    start(elsewhere.path());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "Datei pics\\enemy\\bobba\\enemy1.bmp kann nicht geöffnet werden");
    EXPECT_EQ(state_, stopped_in_pictures());
    EXPECT_EQ(form_->Caption, "Form1");
    EXPECT_EQ(loaded(), std::vector<bool>(240, false));
    const FormImageLists lists = form_->lists();
    for (TDXImageList* list : {&lists.player1, &lists.wald, &lists.gfx, &lists.Enemy}) {
        // Goes through every slot of the four lists, not just those in the catalogue, and expects
        // a picture in slot 0 of player1 alone.
        for (int slot = 0; slot < list->count(); ++slot) {
            EXPECT_EQ(list->item(slot).has_picture(), list == &lists.player1 && slot == 0)
                << list->name() << " " << slot;
        }
    }
}
