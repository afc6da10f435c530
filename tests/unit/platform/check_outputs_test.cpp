// The outputs checked before start-up: two outputs naming one file, or an
// output naming an input, by device and inode where the file is there and
// by the canonical path where it is not.
#include "platform/output_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(CheckOutputs, SameFilesAreFoundHoweverTheyAreNamed) {
#ifdef _WIN32
    GTEST_SKIP() << "mingw's std::filesystem makes no symbolic links; the same-file check by file "
                    "identity is tested against the exe under Wine "
                    "(tests/backend/windows/outputs_under_wine.py)";
#endif
    const test_files::TempFolder folder;
    const std::string d = folder.path().string();
    std::ofstream(folder.path() / "level.ini") << "level";
    std::ofstream(folder.path() / "other.ini") << "other";
    // Node's file system under the browser build makes no hard links.
    std::error_code no_hard_links;
    fs::create_hard_link(folder.path() / "level.ini", folder.path() / "hard.ini", no_hard_links);
    fs::create_symlink(folder.path() / "level.ini", folder.path() / "soft.ini");
    fs::create_directory(folder.path() / "sub");

    struct Case {
        std::vector<NamedOutput> outputs;
        std::vector<fs::path> inputs;
        std::string expected;
    };
    std::vector<Case> cases = {
        {{{"state file", "-"}, {"record file", "-"}},
         {},
         "the state file and the record file are the same file -"},
        {{{"state file", "-"}, {"record file", d + "/rec.txt"}}, {d + "/level.ini"}, ""},
        // Not there yet: the same by the canonical path.
        {{{"state file", d + "/out"}, {"screenshot", d + "/sub/../out"}},
         {},
         "the state file and the screenshot are the same file " + d + "/sub/../out"},
        {{{"state file", d + "/out"}, {"screenshot", d + "/sub/out"}}, {d + "/level.ini"}, ""},
        // There: the same by device and inode.
        {{{"screenshot", d + "/soft.ini"}},
         {d + "/level.ini"},
         "the screenshot " + d + "/soft.ini is an input of the game (" + d + "/level.ini)"},
        {{{"screenshot", d + "/sub/../level.ini"}, {"state file", d + "/out"}},
         {d + "/level.ini"},
         "the screenshot " + d + "/sub/../level.ini is an input of the game (" + d + "/level.ini)"},
        // An input that is not there is still one.
        {{{"record file", d + "/keys.txt"}},
         {d + "/sub/../keys.txt"},
         "the record file " + d + "/keys.txt is an input of the game (" + d + "/sub/../keys.txt)"},
        {{{"state file", d + "/other.ini.jsonl"}, {"record file", d + "/rec.txt"}},
         {d + "/level.ini", d + "/other.ini", d + "/missing.txt"},
         ""},
        // The game's lookup finds a file in any case of its letters.
        {{{"screenshot", d + "/SUB/../LEVEL.INI"}},
         {d + "/level.ini"},
         "the screenshot " + d + "/SUB/../LEVEL.INI is an input of the game (" + d + "/level.ini)"},
        {{{"screenshot", d + "/Sub/HUD.BMP"}},
         {d + "/sub/hud.bmp"},
         "the screenshot " + d + "/Sub/HUD.BMP is an input of the game (" + d + "/sub/hud.bmp)"},
    };
    if (!no_hard_links) {
        cases.push_back(
            {{{"state file", d + "/hard.ini"}},
             {d + "/other.ini", d + "/level.ini"},
             "the state file " + d + "/hard.ini is an input of the game (" + d + "/level.ini)"});
    }
    for (const Case& c : cases) {
        std::string named;
        for (const NamedOutput& o : c.outputs) {
            named += o.what + " " + o.path + "; ";
        }
        EXPECT_EQ(check_outputs(c.outputs, c.inputs), c.expected) << named;
    }
}

// Windows keeps these names for devices in any folder, with any extension
// and in any case; elsewhere they are ordinary names. NUL stays the null
// device it is everywhere.
TEST(CheckOutputs, WindowsDeviceNamesAreRefusedOnWindows) {
    struct Case {
        std::string path;
        std::string device;
    };
    const Case cases[] = {
        {"aux.png", "AUX"},  {"COM1", "COM1"}, {"out/Lpt9.tar.gz", "LPT9"},
        {"con .txt", "CON"}, {"prn", "PRN"},   {"com3/shot.png", "COM3"},
        {"nul", ""},         {"NUL.txt", ""},  {"com0.png", ""},
        {"com10.png", ""},   {"lpt.png", ""},  {"auxiliary.png", ""},
        {"console.txt", ""}, {"-", ""},
    };
    for (const Case& c : cases) {
#ifdef _WIN32
        const std::string expected =
            c.device.empty()
                ? ""
                : "the state file " + c.path + " names " + c.device +
                      ", which Windows keeps for a device (CON, PRN, AUX, COM1 to COM9, LPT1 to "
                      "LPT9, with any extension); choose another name";
#else
        const std::string expected;
#endif
        EXPECT_EQ(check_outputs({{"state file", c.path}}, {}), expected) << c.path;
    }
}
