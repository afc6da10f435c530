// Finding the game's files without --data-dir: the folders in their order
// from the places and the environment, the first one holding both pics/ and
// data/, the line that says where the game looked, and the game itself
// started from a folder without its files.
#include "app/data_search.h"
#include "support/catalogue_files.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using test_files::TempFolder;

namespace {

// Checks the search for the game's files in stages: the list of candidate folders, the choice
// among them, the line for a failed search, and the binary doing it all. The list is built with a
// map standing in for the process environment, so the machine's own variables cannot change it.
// The last test needs real files and a shell, since there the game reads its variables and working
// folder itself.
EnvironmentLookup environment(const std::map<std::string, std::string>& vars) {
    // The map is copied into the lambda, which can therefore outlive the argument.
    return [vars](const std::string& name) -> std::optional<std::string> {
        const auto it = vars.find(name);
        // An unset name gives nullopt and a name set to nothing gives an empty string, so the
        // cases can hold both.
        return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}

// Makes the comparison one of spelling: two paths that differ by a doubled slash are equal as
// fs::path, but not as strings.
std::vector<std::string> strings(const std::vector<fs::path>& folders) {
    std::vector<std::string> out;
    for (const fs::path& f : folders) {
        out.push_back(f.string());
    }
    return out;
}

} // namespace

TEST(DataSearch, FoldersComeInOrderFromThePlacesAndTheEnvironment) {
    struct Case {
        const char* what;
        DataSearchPlaces places;
        std::map<std::string, std::string> env;
        std::vector<std::string> expected;
    };
    // The program folder /opt/tg/bin/ leads to /opt/tg/share/towngame, beside bin; its trailing
    // slash must make no difference.
    const DataSearchPlaces usual{"/home/ann/games", "/usr/local/share/towngame", "/opt/tg/bin/"};
    // The order is starting folder, compiled-in folder, share beside the program folder, user data
    // folder, then the XDG_DATA_DIRS entries. In the first case the standard
    // /usr/local/share/towngame is already second in the list, so only /usr/share/towngame is
    // added at the end. In the last, five candidates come out as the same path, one of them only
    // once /usr/./share is normalised.
    const Case cases[] = {
        {"XDG variables unset: the home folder and the standard data folders",
         usual,
         {{"HOME", "/home/ann"}},
         {"/home/ann/games", "/usr/local/share/towngame", "/opt/tg/share/towngame",
          "/home/ann/.local/share/towngame", "/usr/share/towngame"}},
        {"XDG variables set: relative and empty entries are skipped",
         usual,
         {{"HOME", "/home/ann"},
          {"XDG_DATA_HOME", "/data/home"},
          {"XDG_DATA_DIRS", "/a:relative::/b/"}},
         {"/home/ann/games", "/usr/local/share/towngame", "/opt/tg/share/towngame",
          "/data/home/towngame", "/a/towngame", "/b/towngame"}},
        {"empty XDG variables count as unset; no home, no program folder",
         {"/work", "/usr/share/towngame", std::nullopt},
         {{"XDG_DATA_HOME", ""}, {"XDG_DATA_DIRS", ""}},
         {"/work", "/usr/share/towngame", "/usr/local/share/towngame"}},
        {"each folder once, at its first place; no compiled-in folder",
         {"/usr/share/towngame", "", "/usr/bin"},
         {{"XDG_DATA_HOME", "/usr/share"}, {"XDG_DATA_DIRS", "/usr/share:/usr/./share"}},
         {"/usr/share/towngame"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strings(data_search_folders(c.places, environment(c.env))), c.expected) << c.what;
    }
}

TEST(DataSearch, TheFirstFolderHoldingBothPicsAndDataIsUsed) {
    const TempFolder root;
    // What each folder holds: "pics", "data", "Pics" (another case), or
    // "pics-file" (a file where the folder belongs).
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> folders;
        int expected; // index into folders, -1: none
    };
    const Case cases[] = {
        {"nothing anywhere", {{}, {}, {}}, -1},
        {"the first folder wins over later ones", {{"pics", "data"}, {"pics", "data"}}, 0},
        {"a folder with only one of the two is passed over",
         {{"data"}, {"pics"}, {"pics", "data"}},
         2},
        {"a file named pics is no folder", {{"pics-file", "data"}, {"pics", "data"}}, 1},
        {"names match without regard to case", {{}, {"Pics", "DATA"}}, 1},
    };
    // Counts on across the cases, since all share one root: the first makes folders 0 to 2, the
    // second 3 and 4. Starting again at 0 would find pics and data left by an earlier case.
    int n = 0;
    for (const Case& c : cases) {
        std::vector<fs::path> folders;
        for (const std::vector<std::string>& holds : c.folders) {
            const fs::path f = root.path() / std::to_string(n++);
            fs::create_directories(f);
            for (const std::string& item : holds) {
                if (item == "pics-file") {
                    root.write(fs::relative(f / "pics", root.path()).string(), "x");
                } else {
                    fs::create_directories(f / item);
                }
            }
            folders.push_back(f);
        }
        const std::optional<fs::path> found = first_data_folder(folders);
        if (c.expected < 0) {
            EXPECT_FALSE(found) << c.what;
        } else {
            // An empty optional is unequal to any path, so a search that found nothing fails here
            // without being dereferenced.
            EXPECT_EQ(found, folders[static_cast<std::size_t>(c.expected)]) << c.what;
        }
    }
}

TEST(DataSearch, NotFoundLineListsTheFoldersAndNamesTheOption) {
    EXPECT_EQ(data_not_found_line({"/work", "/usr/share/towngame"}),
              "towngame: no folder holds both pics/ and data/; searched /work, "
              "/usr/share/towngame; name the folder with --data-dir DIR\n");
}

TEST(DataSearch, TheGameFindsItsFilesInAnXdgFolderAndSaysWhereItLookedWhenNot) {
    using namespace run_command_support;
    const TempFolder xdg;
    {
        const TempFolder files;
        write_catalogue_pictures(files);
        files.write("data\\npc.txt", "Hallo\r\n");
        files.write("data\\test.ini", "[Allg]\r\npos_x=120\r\npos_y=80\r\n");
        // The search adds the name towngame to XDG_DATA_HOME, so the filled folder is moved there
        // under that name.
        fs::rename(files.path(), xdg.path() / "towngame");
    }
    const TempFolder elsewhere;

    // The assignments after && hold for the game alone. Setting XDG_DATA_DIRS keeps the standard
    // data folders from being added by default.
    const std::string game = "cd '" + elsewhere.path().string() + "' && XDG_DATA_HOME='" +
                             xdg.path().string() + "' XDG_DATA_DIRS=/nonexistent '" +
                             TOWNGAME_BINARY "' --headless --ticks 1 --dump-state -";
    const RunResult found = run_command(game);
    EXPECT_EQ(found.exit_code, 0) << found.out;
    EXPECT_EQ(found.out.find("error"), std::string::npos) << found.out;
    EXPECT_NE(found.out.find("\"Caption\":\"Hallo\""), std::string::npos) << found.out;

    const RunResult missing = run_game("--headless --ticks 0", elsewhere.path());
    EXPECT_EQ(missing.exit_code, 0) << missing.out;
    // Only the start and the end of the list are compared, as the folders between can depend on
    // the build. rfind from position 0 matches at the start or not at all.
    EXPECT_EQ(missing.out.rfind("towngame: no folder holds both pics/ and data/; searched " +
                                    elsewhere.path().string() + ", ",
                                0),
              0u)
        << missing.out;
    EXPECT_NE(missing.out.find("/nonexistent/towngame; name the folder with --data-dir DIR\n"),
              std::string::npos)
        << missing.out;
}
