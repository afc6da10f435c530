// The options menu's Levels screen: the player's levels folder listed by
// name (level files and Tiled maps only, at most a screenful), a level or
// the town chosen, Back; and where the folder is.
#include "app/levels_folder.h"
#include "app/options_menu.h"
#include "input/key_codes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// The prefix records a line's state, so one comparison checks text, choice and order together.
// Selected is tested first: a chosen line reads "> castle.tmj", another selectable one "-
// market.ini", and plain text gets no mark. Leading spaces, as in "  and 4 more", belong to the
// menu's own text.
std::vector<std::string> texts(const OptionsMenu& menu) {
    std::vector<std::string> out;
    for (const MenuLine& line : menu.lines()) {
        out.push_back((line.selected ? "> " : line.selectable ? "- " : "") + line.text);
    }
    return out;
}

// The menu on its Levels screen, opened from the first one by keys.
OptionsMenu on_levels(LevelShelf shelf, MenuHost host = MenuHost::Window) {
    OptionsMenu menu(Settings{}, {}, 1, host, std::move(shelf));
    // Three Downs go from Keys past Controller buttons and Window and game to Levels. A row added
    // above Levels would make Enter open another screen, which the check on screen() reports.
    for (int i = 0; i < 3; ++i) {
        menu.key(KeyDown, 0);
    }
    EXPECT_FALSE(menu.key(KeyReturn, 0).close);
    EXPECT_EQ(menu.screen(), OptionsMenu::Screen::Levels);
    return menu;
}

} // namespace

TEST(LevelsFolder, ListsLevelFilesAndMapsByNameAndNothingElse) {
    const test_files::TempFolder folder;
    // Written out of order, so the sorted result can't come from the order of creation. "a.INI"
    // shows that the ending's case doesn't matter, and "e.ini~" that an ending must match whole.
    for (const char* name : {"b.tmj", "a.INI", "c.tmx", "d.json", "notes.txt", "e.ini~"}) {
        folder.write(name, "");
    }
    // A directory with a level file's ending: the ending alone must not get an entry listed.
    std::filesystem::create_directory(folder.path() / "f.ini");
    const LevelShelf shelf = list_levels(folder.path());
    EXPECT_EQ(shelf.problem, "");
    std::vector<std::string> names;
    for (const auto& file : shelf.files) {
        names.push_back(file.filename().string());
        EXPECT_EQ(file.parent_path(), folder.path());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a.INI", "b.tmj", "c.tmx", "d.json"}));
    EXPECT_EQ(shelf.left_out, 0U);

    // A folder not there yet is an empty one; none at all is named as none.
    const LevelShelf missing = list_levels(folder.path() / "not there");
    EXPECT_TRUE(missing.files.empty() && missing.problem.empty());
    EXPECT_EQ(missing.place, (folder.path() / "not there").string());
    EXPECT_EQ(list_levels(std::nullopt).place, "");
}

TEST(LevelsFolder, ListsAScreenfulAndCountsTheRest) {
    const test_files::TempFolder folder;
    // The leading zero makes the order by name match the order by number; without it "level10.ini"
    // would sort before "level2.ini".
    for (std::size_t i = 0; i < MostListedLevels + 3; ++i) {
        folder.write("level" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".ini", "");
    }
    const LevelShelf shelf = list_levels(folder.path());
    // Stops the test here on a mismatch, since front() on an empty list is undefined.
    ASSERT_EQ(shelf.files.size(), MostListedLevels);
    EXPECT_EQ(shelf.files.front().filename(), "level00.ini");
    EXPECT_EQ(shelf.left_out, 3U);
}

TEST(LevelsFolder, IsTownGamesLevelsInThePlayersDataFolder) {
    // Both variables are set, so getting /data below also proves that XDG_DATA_HOME goes before
    // HOME.
    const std::map<std::string, const char*> env = {{"HOME", "/home/p"},
                                                    {"XDG_DATA_HOME", "/data"}};
    // Stands in for the process environment and gives null for an unset name as getenv does, so
    // the result doesn't depend on the machine running the test.
    const auto read = [&](const char* name) {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second;
    };
#ifdef _WIN32
    // Windows names it in %APPDATA%, whatever the XDG variables say.
    const std::optional<std::filesystem::path> folder = default_levels_folder(read);
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->parent_path().filename(), "towngame");
    EXPECT_EQ(folder->filename(), "levels");
    EXPECT_NE(folder->parent_path().parent_path(), std::filesystem::path("/data"));
    return;
#endif
    EXPECT_EQ(default_levels_folder(read), std::filesystem::path("/data/towngame/levels"));
    EXPECT_EQ(default_levels_folder([](const char*) -> const char* { return nullptr; }),
              std::nullopt);
}

TEST(LevelsMenu, ListsTheFolderAndPlaysTheLevelChosen) {
    LevelShelf shelf;
    shelf.place = "/home/p/.local/share/towngame/levels";
    shelf.files = {"/home/p/.local/share/towngame/levels/castle.tmj",
                   "/home/p/.local/share/towngame/levels/market.ini"};
    // Set by hand, apart from the two files above: the menu prints the shelf's count as given and
    // does no counting of its own.
    shelf.left_out = 4;
    OptionsMenu menu = on_levels(shelf);
    EXPECT_EQ(menu.title(), "Levels");
    EXPECT_EQ(texts(menu),
              (std::vector<std::string>{
                  "Level files and Tiled maps in /home/p/.local/share/towngame/levels:",
                  "> castle.tmj", "- market.ini", "  and 4 more (the first 12 by name are listed)",
                  "", "- Play the town again", "- Back"}));

    // The first file is already chosen when the screen opens, so one Down reaches market.ini,
    // which is files[1].
    menu.key(KeyDown, 0);
    const MenuResult market = menu.key(KeyReturn, 0);
    EXPECT_TRUE(market.close);
    EXPECT_FALSE(market.changed);
    EXPECT_EQ(market.play, shelf.files[1]);

    // The town is an empty path; a click takes a line as Enter does.
    OptionsMenu town = on_levels(shelf);
    std::size_t line = 0;
    // The index counts plain lines too, so the town is at 5 here: heading, two files, the "more"
    // line, a blank. If the text were missing, at() would throw and end the loop.
    while (town.lines().at(line).text != "Play the town again") {
        ++line;
    }
    const MenuResult again = town.choose(line);
    EXPECT_TRUE(again.close);
    // An optional without a value doesn't equal an empty path, so this tells "play the town" apart
    // from "nothing chosen".
    EXPECT_EQ(again.play, std::filesystem::path());

    // Back and Backspace return to the first screen, choosing nothing.
    OptionsMenu back = on_levels(shelf);
    // Up from the first file wraps to the last row, Back.
    back.key(KeyUp, 0);
    const MenuResult r = back.key(KeyReturn, 0);
    EXPECT_FALSE(r.close || r.play);
    EXPECT_EQ(back.screen(), OptionsMenu::Screen::Main);
    OptionsMenu erased = on_levels(shelf);
    EXPECT_FALSE(erased.key(KeyBackspace, 0).play);
    EXPECT_EQ(erased.screen(), OptionsMenu::Screen::Main);
}

TEST(LevelsMenu, SaysWhatThereIsWhenThereAreNone) {
    LevelShelf unreadable;
    unreadable.place = "/levels";
    unreadable.problem = "cannot read the folder: Permission denied";
    const struct {
        LevelShelf shelf;
        MenuHost host;
        std::vector<std::string> lines;
    } cases[] = {
        {LevelShelf{"/levels", {}, 0, ""},
         MenuHost::Window,
         {"Level files and Tiled maps in /levels:", "  (none yet: put some there)", "",
          "> Play the town again", "- Back"}},
        {unreadable,
         MenuHost::Window,
         {"Level files and Tiled maps in /levels:", "  cannot read the folder: Permission denied",
          "", "> Play the town again", "- Back"}},
        {LevelShelf{},
         MenuHost::Window,
         {"There is no levels folder: HOME and XDG_DATA_HOME are not set.",
          "  (none yet: put some there)", "", "> Play the town again", "- Back"}},
        {LevelShelf{"/levels", {"/levels/mine.ini"}, 0, ""},
         MenuHost::Page,
         {"The levels dropped on this page before (drop a file to add one):", "> mine.ini", "",
          "- Play the town again", "- Back"}},
    };
    // Without files the choice starts on the town, the first selectable line. A problem text
    // replaces the "none yet" line, an empty place changes the heading, and a Page host's heading
    // leaves out the folder even though the shelf names one.
    for (const auto& c : cases) {
        EXPECT_EQ(texts(on_levels(c.shelf, c.host)), c.lines);
    }
}
