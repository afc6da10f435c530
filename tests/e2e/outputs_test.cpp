// The game's outputs under failure, one row each, against the game binary: a
// full device, a folder that takes no files, the same file twice, an output
// that is an input, a failed start, a signal mid-run, a closed standard
// output and a current folder that is gone. Each row gives the exit code and
// the message, and shows the files left whole or untouched.
#include "support/child_process.h"
#include "support/mini_json.h"
#include "support/read_file.h"
#include "support/temp_folder.h"
#include "support/text_lines.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One row of the table. The rows are filled in by position, so the order of the fields is fixed,
// and a row may stop after `says` to use the defaults of the rest.
struct OutputCase {
    // Becomes part of the test's name, so it must be unique among the rows and hold only letters,
    // digits and underscores.
    const char* name;
    // A shell command run in the game folder; GAME is the game binary.
    std::string command;
    // A game that is itself killed by a signal gives -1, as in the SIGKILL row. The values 129,
    // 130 and 143 are 128 plus the number of HUP, INT and TERM.
    int exit_code;
    // Text the output must hold.
    std::string says;
    // Sends this signal once the output holds `after_lines` lines.
    int signal = 0;
    // Counts lines of any kind in the output, messages as well as states.
    std::size_t after_lines = 0;
    // Runs once the game files are in the folder and before the command starts.
    std::function<void(const fs::path& game)> prepare = {};
    // Runs after the exit code and message have been compared, with the output as its second
    // argument.
    std::function<void(const fs::path& game, const std::string& output)> check = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OutputCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const OutputCase& c, std::ostream* os) {
    *os << c.name;
}

// Start-up's own lines (none with the committed files) and state lines.
void expect_whole_state_lines(const std::string& text, std::size_t at_least) {
    // Fatal, because back() on an empty string is undefined. It leaves this helper only.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "the last line is cut off";
    std::size_t lines = 0;
    for (const std::string& l : text_lines(text)) {
        // Only lines that open with a brace are parsed and counted; others are passed over, so
        // callers that care about stray text have to check for it themselves.
        if (!l.empty() && l[0] == '{') {
            EXPECT_NO_THROW(mini_json::parse(l)) << l;
            ++lines;
        }
    }
    EXPECT_GE(lines, at_least);
}

// Puts a known text where an earlier output would be; expect_kept later shows that the run did not
// replace it.
void keep_file(const fs::path& p) {
    std::ofstream(p) << "keep me\n";
}

void expect_kept(const fs::path& p) {
    EXPECT_EQ(test_files::read_file(p), "keep me\n") << p;
}

// The game writes to a temporary name beside the target, such as .rec.txt.towngame- with an
// ending, so this fragment marks one left behind. Subfolders are not searched.
void expect_no_leftovers(const fs::path& folder) {
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        EXPECT_EQ(e.path().filename().string().find(".towngame-"), std::string::npos)
            << "a temporary file is left: " << e.path();
    }
}

// Reads the committed level in the source folder, not the copy the run works on, so a damaged copy
// shows up in the comparison.
std::string sample_level() {
    return test_files::read_file(fs::path(TOWNGAME_SOURCE_DIR) / "data/test.ini");
}

// A folder that takes no new files: mode 555, or where this process may
// write there anyway (running as root), /sys.
std::string closed_folder(const fs::path& game) {
    const fs::path ro = game / "ro";
    fs::create_directory(ro);
    fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
    // access() asks the system instead of reading the mode bits, so for root it reports the folder
    // as writable although its write bits are gone.
    if (access(ro.c_str(), W_OK) == 0) {
        return "/sys";
    }
    return ro.string();
}

// The commands are run by /bin/sh in the row's own game folder. A row that is signalled by the
// test starts the game with exec, so that the game takes over the shell's process id, the one the
// signal is sent to.
std::vector<OutputCase> cases() {
    // SDL's dummy driver lets a window run go ahead without a display. Such a run goes on after
    // its replay is finished, so the rows that replay keys in it end it with a signal.
    const char* window = "SDL_VIDEODRIVER=dummy ";
    return {
        {"StateDumpToAFullDevice", "GAME --headless --ticks 3 --dump-state /dev/full", 1,
         "towngame: cannot write the state file /dev/full: No space left on device\n"},
        // A file-size limit stands in for a disk that fills during the run.
        {"StateDumpThatOutgrowsTheRoomLeft",
         "ulimit -f 256 && trap '' XFSZ && GAME --headless --ticks 3000 --frames-per-tick 0 "
         "--dump-state kept.jsonl",
         1, "/kept.jsonl: File too large\n", 0, 0,
         [](const fs::path& game) { keep_file(game / "kept.jsonl"); },
         [](const fs::path& game, const std::string&) {
             // With XFSZ ignored, a write past the limit fails with an error instead of killing
             // the game, so the game can still remove its temporary file and leave the earlier
             // output alone.
             expect_kept(game / "kept.jsonl");
             expect_no_leftovers(game);
         }},
        {"ScreenshotToAFullDevice", "GAME --headless --ticks 3 --screenshot 2:/dev/full", 1,
         "towngame: cannot write the screenshot /dev/full: No space left on device\n"},
        {"RecordToAFullDevice",
         std::string("printf '0 down 39\\n1 up 39\\n' > keys.txt && ") + window +
             "exec GAME --input keys.txt --record /dev/full",
         1, "towngame: cannot write the record file /dev/full: No space left on device\n", SIGTERM,
         1},
        // Killed, the run leaves the earlier recording whole and the new one
        // as far as it came under its temporary name; ended, the new one in
        // its place.
        {"RecordKilledMidRunKeepsTheEarlierOne",
         std::string("printf '0 down 39\\n1 up 39\\n' > keys.txt && ") + window +
             "exec GAME --input keys.txt --record rec.txt",
         -1, "replay finished after tick 1\n", SIGKILL, 1,
         [](const fs::path& game) { keep_file(game / "rec.txt"); },
         [](const fs::path& game, const std::string&) {
             // SIGKILL cannot be caught, so neither the renaming nor the tidying up can run, and
             // the earlier recording has to be intact by itself.
             expect_kept(game / "rec.txt");
             std::vector<std::string> partial;
             for (const fs::directory_entry& e : fs::directory_iterator(game)) {
                 if (e.path().filename().string().starts_with(".rec.txt.towngame-")) {
                     partial.push_back(test_files::read_file(e.path()));
                 }
             }
             // Exactly one temporary file with both keys in it: a killed process cannot flush its
             // buffers, so the lines must have been handed to the system before the signal came.
             EXPECT_EQ(partial, std::vector<std::string>{"0 down 39\n1 up 39\n"});
         }},
        {"RecordEndedReplacesTheEarlierOne",
         std::string("printf '0 down 39\\n1 up 39\\n' > keys.txt && ") + window +
             "exec GAME --input keys.txt --record rec.txt",
         0, "replay finished after tick 1\n", SIGTERM, 1,
         [](const fs::path& game) { keep_file(game / "rec.txt"); },
         [](const fs::path& game, const std::string&) {
             // The same run ended with SIGTERM: the new recording takes the place of the earlier
             // text, and the exit code is 0, where a headless run ended by TERM gives 143.
             EXPECT_EQ(test_files::read_file(game / "rec.txt"), "0 down 39\n1 up 39\n");
             expect_no_leftovers(game);
         }},
        {"StateDumpInAFolderThatTakesNoFiles",
         "GAME --headless --ticks 3 --dump-state \"$(cat closed)/out.jsonl\"", 1,
         "/out.jsonl: Permission denied\n", 0, 0,
         [](const fs::path& game) { std::ofstream(game / "closed") << closed_folder(game); }},
        {"SamePathTwice",
         "GAME --headless --ticks 3 --dump-state out --screenshot 1:out",
         2,
         "the state file and the screenshot are the same file",
         0,
         0,
         {},
         [](const fs::path& game, const std::string&) { EXPECT_FALSE(fs::exists(game / "out")); }},
        {"SameFileThroughALink",
         "ln -s kept.png link.png && GAME --headless --ticks 3 --screenshot 1:kept.png "
         "--screenshot 2:link.png",
         2, "the screenshot and the screenshot are the same file", 0, 0,
         [](const fs::path& game) { keep_file(game / "kept.png"); },
         [](const fs::path& game, const std::string&) { expect_kept(game / "kept.png"); }},
        {"StateDumpOverTheLevelFile",
         "GAME --headless --ticks 3 --dump-state data/test.ini",
         2,
         "is an input of the game",
         0,
         0,
         {},
         [](const fs::path& game, const std::string&) {
             EXPECT_EQ(test_files::read_file(game / "data/test.ini"), sample_level());
         }},
        {"RecordOverTheReplay",
         "printf '0 down 39\\n' > r.txt && GAME --input r.txt --record r.txt",
         2,
         "the record file",
         0,
         0,
         {},
         [](const fs::path& game, const std::string&) {
             // The replay is also the record target. Its single line must survive, so the clash
             // has to be found before the output is opened.
             EXPECT_EQ(test_files::read_file(game / "r.txt"), "0 down 39\n");
         }},
        {"RecordOverTheSettingsFile",
         std::string("printf 'scale = 2\\n' > S.ini && ") + window +
             "GAME --settings S.ini --record S.ini",
         2,
         "the record file",
         0,
         0,
         {},
         [](const fs::path& game, const std::string& out) {
             // `says` holds one text only, so the second half of the message is looked for here.
             EXPECT_NE(out.find("S.ini is an input of the game"), std::string::npos) << out;
             EXPECT_EQ(test_files::read_file(game / "S.ini"), "scale = 2\n");
         }},
        {"StateDumpOverTheDefaultSettingsFile",
         "mkdir -p cfg/towngame && printf 'scale = 2\\n' > cfg/towngame/towngame.ini && "
         "XDG_CONFIG_HOME=\"$PWD/cfg\" GAME --headless --ticks 1 --dump-state "
         "cfg/towngame/towngame.ini",
         2,
         "is an input of the game",
         0,
         0,
         {},
         [](const fs::path& game, const std::string&) {
             // The settings file is not named by an option here but found through XDG_CONFIG_HOME,
             // and it counts as an input all the same.
             EXPECT_EQ(test_files::read_file(game / "cfg/towngame/towngame.ini"), "scale = 2\n");
         }},
        {"ScreenshotOverUserDirs",
         "mkdir -p .config && printf 'XDG_PICTURES_DIR=\"$HOME/P\"\\n' > .config/user-dirs.dirs && "
         "HOME=\"$PWD\" XDG_CONFIG_HOME= GAME --headless --ticks 1 --screenshot "
         "1:.config/user-dirs.dirs",
         2,
         "is an input of the game",
         0,
         0,
         {},
         [](const fs::path& game, const std::string&) {
             // The file that names the user's picture folder is an input too, so it must keep its
             // one line.
             EXPECT_EQ(test_files::read_file(game / ".config/user-dirs.dirs"),
                       "XDG_PICTURES_DIR=\"$HOME/P\"\n");
         }},
        {"ScreenshotOverAPictureInAnotherCase",
         "GAME --headless --ticks 1 --screenshot 1:pics/gfx/hud.BMP",
         2,
         "pics/gfx/hud.BMP is an input of the game",
         0,
         0,
         {},
         [](const fs::path& game, const std::string&) {
             // The game's picture is spelled HUD.bmp. Where case matters the path in the command
             // names no existing file, yet it is refused, and no file of that spelling may appear.
             EXPECT_FALSE(fs::exists(game / "pics/gfx/hud.BMP"));
         }},
        {"FailedStartWithABadDataFolder",
         "GAME --headless --ticks 3 --data-dir missing --dump-state kept.jsonl", 2,
         "the data folder missing does not exist", 0, 0,
         [](const fs::path& game) { keep_file(game / "kept.jsonl"); },
         [](const fs::path& game, const std::string&) { expect_kept(game / "kept.jsonl"); }},
        {"FailedStartWithoutVideo",
         "SDL_VIDEODRIVER=none-such GAME --record kept.txt --dump-state kept.jsonl", 1,
         "towngame: cannot start SDL video", 0, 0,
         [](const fs::path& game) {
             // Both outputs get an earlier version, since the start fails at the video driver
             // after both have been named on the command line.
             keep_file(game / "kept.txt");
             keep_file(game / "kept.jsonl");
         },
         [](const fs::path& game, const std::string&) {
             expect_kept(game / "kept.txt");
             expect_kept(game / "kept.jsonl");
         }},
        {"TermMidRunIntoAPipe",
         "exec GAME --headless --ticks 100000000 --dump-state -",
         143,
         "",
         SIGTERM,
         3,
         {},
         [](const fs::path&, const std::string& out) { expect_whole_state_lines(out, 3); }},
        {"IntMidRunIntoAFile",
         // Once the first block of lines is in the temporary file.
         "GAME --headless --ticks 100000000 --frames-per-tick 0 --dump-state out.jsonl & "
         "until [ -n \"$(find . -maxdepth 1 -name '.out.jsonl.towngame-*' -size +0)\" ]; do :; "
         "done; kill -INT $!; wait $!",
         130,
         "",
         0,
         0,
         {},
         [](const fs::path& game, const std::string&) {
             // Here the shell sends the signal itself: it loops until the temporary file has some
             // bytes, sends INT to the background job and passes on the status from wait, 128 + 2
             // = 130. The file must then be there under its final name, ending in a whole line.
             expect_whole_state_lines(test_files::read_file(game / "out.jsonl"), 1);
             expect_no_leftovers(game);
         }},
        {"HangUpMidRunIntoAFile",
         "GAME --headless --ticks 100000000 --frames-per-tick 0 --dump-state out.jsonl & "
         "until [ -n \"$(find . -maxdepth 1 -name '.out.jsonl.towngame-*' -size +0)\" ]; do :; "
         "done; kill -HUP $!; wait $!",
         129,
         "",
         0,
         0,
         {},
         [](const fs::path& game, const std::string&) {
             // The same path with HUP, whose status is 128 + 1 = 129.
             expect_whole_state_lines(test_files::read_file(game / "out.jsonl"), 1);
             expect_no_leftovers(game);
         }},
        {"WindowHangUpCompletesTheStateFile",
         std::string("printf '0 down 39\\n1 up 39\\n' > keys.txt && ") + window +
             "exec GAME --input keys.txt --dump-state out.jsonl",
         0,
         "replay finished after tick 1\n",
         SIGHUP,
         1,
         {},
         [](const fs::path& game, const std::string&) {
             // In a window run a hang-up is an ordinary end with exit code 0. The signal goes out
             // once the message about the finished replay has been printed.
             expect_whole_state_lines(test_files::read_file(game / "out.jsonl"), 1);
             expect_no_leftovers(game);
         }},
        {"StateDumpIntoAFifoThatNoProgramReads",
         "mkfifo ff && GAME --headless --ticks 2 --dump-state ff",
         1,
         "towngame: cannot write the state file ",
         0,
         0,
         {},
         [](const fs::path& game, const std::string& out) {
             // The command names the FIFO by a relative path, but the message gives the full one.
             EXPECT_NE(out.find((game / "ff").string() + ": it is a FIFO that no program reads\n"),
                       std::string::npos)
                 << out;
         }},
        {"ScreenshotIntoAFifoThatNoProgramReads",
         "mkfifo ff && GAME --headless --ticks 2 --screenshot 1:ff", 1,
         ": it is a FIFO that no program reads\n"},
        {"StateDumpIntoAFifoThatIsRead",
         // The shell holds a reader open before the game starts.
         "mkfifo ff && exec 3<>ff && GAME --headless --ticks 2 --dump-state ff && "
         "head -n 3 <&3 > got.jsonl",
         0,
         "",
         0,
         0,
         {},
         [](const fs::path& game, const std::string&) {
             // Two ticks give at least three state lines. The lines wait in the FIFO until head
             // reads them. Descriptor 3 is open for writing too, so with fewer than three lines
             // head would wait on, and the row would end at the time limit.
             expect_whole_state_lines(test_files::read_file(game / "got.jsonl"), 3);
         }},
        {"StandardOutputClosed", "GAME --headless --ticks 3 --dump-state - >&-", 1,
         "towngame: cannot write the state file standard output: Bad file descriptor\n"},
        {"HelpToAClosedStandardOutput", "GAME --help >&-", 1,
         "towngame: cannot write to standard output\n"},
        // Every tool run checks its standard output.
        {"VersionToAFullDevice", "GAME --version > /dev/full", 1,
         "towngame: cannot write to standard output\n"},
        {"ListKeysToAClosedStandardOutput", "GAME --list-keys --no-settings >&-", 1,
         "towngame: cannot write to standard output\n"},
        {"ListKeysToAFullDevice", "GAME --list-keys --no-settings > /dev/full", 1,
         "towngame: cannot write to standard output\n"},
        {"LevelCheckToAFullDevice",
         "printf '[Stone]\\nX1=1\\nX1=2\\n' > dup.ini && GAME --check-level dup.ini > /dev/full", 1,
         "towngame: cannot write to standard output\n"},
        {"LevelCheckToAClosedStandardOutput",
         "printf '[Stone]\\nX1=1\\nX1=2\\n' > dup.ini && GAME --check-level dup.ini >&-", 1,
         "towngame: cannot write to standard output\n"},
        {"MapToAFullStandardOutput",
         "GAME --map map.png > /dev/full",
         1,
         "towngame: cannot write to standard output\n",
         0,
         0,
         {},
         [](const fs::path& game, const std::string&) {
             // Only the message about the saved map fails, and that alone makes the exit code 1;
             // the map itself has been written and stays.
             EXPECT_TRUE(fs::exists(game / "map.png"));
         }},
        {"RelativeOutputAfterTheCurrentFolderIsGone",
         "mkdir gone && cd gone && rmdir ../gone && GAME --headless --ticks 1 --data-dir "
         "\"$OLDPWD\" "
         "--dump-state out.jsonl",
         2,
         "the current folder is gone",
         0,
         0,
         {},
         [](const fs::path& game, const std::string&) {
             // OLDPWD is the game folder, so the data files are still found and only the relative
             // output path has nothing to start from. The file must not turn up in the game folder
             // instead.
             EXPECT_FALSE(fs::exists(game / "out.jsonl"));
         }},
        {"WindowMessagesStayOutOfAStateDumpOnStandardOutput",
         std::string("printf '0 down 39\\n' > keys.txt && ") + window +
             "exec GAME --input keys.txt --dump-state - 2>messages.txt",
         0,
         "",
         SIGTERM,
         3,
         {},
         [](const fs::path& game, const std::string& out) {
             // Standard error goes to a file, so the output holds what the game writes to standard
             // output. The signal follows its third line.
             expect_whole_state_lines(out, 3);
             // Shows that the message was written to the other stream and not just left out.
             EXPECT_NE(test_files::read_file(game / "messages.txt").find("replay finished"),
                       std::string::npos);
         }},
    };
}

// GoogleTest builds a new fixture for each row, so each one starts with its own folder and no row
// sees the files of another.
class Output : public ::testing::TestWithParam<OutputCase> {
  protected:
    // A copy is needed because several rows aim an output at an input of the game; run in the
    // source folder, a failure there would damage the committed files.
    void SetUp() override { test_files::copy_game_files(game_.path()); }
    const test_files::TempFolder game_;
};

TEST_P(Output, ExitCodeMessageAndFilesLeftWholeOrUntouched) {
    const OutputCase& c = GetParam();
    if (c.prepare) {
        c.prepare(game_.path());
    }
    std::string command = c.command;
    // The capitals are reserved for the binary, since GAME is replaced anywhere in the command.
    // The single quotes let the path hold spaces, and joining the literals needs TOWNGAME_BINARY
    // to be a string literal.
    for (std::size_t at = command.find("GAME"); at != std::string::npos;
         at = command.find("GAME", at)) {
        command.replace(at, 4, "'" TOWNGAME_BINARY "'");
    }
    const child_process::Started started =
        child_process::start({"/bin/sh", "-c", command}, game_.path());
    bool signalled = false;
    // The callback is handed the output so far while the command is still running, which is how a
    // signal can be timed by what the game has printed.
    const child_process::Finished f =
        child_process::finish(started, std::chrono::seconds(60), 0, [&](const std::string& out) {
            // The flag lets the signal go out once, although the condition stays true for later
            // output.
            if (c.signal != 0 && !signalled && text_lines(out).size() >= c.after_lines) {
                signalled = true;
                kill(started.pid, c.signal);
            }
        });
    // Fatal, since a command that has not ended has no exit code to compare. The messages are cut
    // to 2000 characters because a long run can print a great many state lines.
    ASSERT_TRUE(f.ended) << "still running after the time limit:\n" << f.output.substr(0, 2000);
    EXPECT_EQ(f.exit_code, c.exit_code) << f.output.substr(0, 2000);
    EXPECT_NE(f.output.find(c.says), std::string::npos) << f.output.substr(0, 2000);
    if (c.check) {
        c.check(game_.path(), f.output);
    }
}

// The function at the end names each test after its row, so that a single row can be picked with a
// filter instead of by its index.
INSTANTIATE_TEST_SUITE_P(Outputs, Output, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<OutputCase>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
