// The option table: both value spellings, flags that take none, and the
// manual's options table (docs/manual.md) listing exactly the options the parser knows.
#include "app/command_line.h"
#include "input/key_names.h"
#include "support/read_file.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// Wraps the parser for argument lists written as plain literals. The strings are copied into an
// owning vector holding the arguments alone, with no program name in front. Tables whose rows
// already hold a vector of strings call parse_command_line directly.
ParsedCommandLine parse(std::initializer_list<const char*> args) {
    return parse_command_line(std::vector<std::string>(args.begin(), args.end()));
}

} // namespace

TEST(CommandLine, ValuesComeAfterTheNameOrAfterAnEqualsSign) {
    // Mixes both spellings in one run: "--ticks=7" carries its value after the sign,
    // "--screenshot" takes the next argument whole. The screenshot is for tick 3, inside the 7
    // ticks asked for, so the check against the last tick lets it through.
    const ParsedCommandLine a =
        parse({"--headless", "--ticks=7", "--screenshot", "3:a=b.png", "--dump-state=-"});
    ASSERT_EQ(a.error, "");
    EXPECT_TRUE(a.options.headless);
    EXPECT_EQ(a.options.ticks, 7);
    // An ASSERT, because the next line indexes element 0 and must not run on an empty list.
    ASSERT_EQ(a.options.screenshots.size(), 1u);
    // "3:a=b.png" is divided at the colon into tick and path. The equals sign belongs to the path,
    // since the value came as an argument of its own.
    EXPECT_EQ(a.options.screenshots[0].path, "a=b.png");
    EXPECT_EQ(a.options.dump_state, "-");
    // Only the first equals sign splits; the value keeps the rest.
    EXPECT_EQ(parse({"--input=x=y.txt"}).options.input, "x=y.txt");
    EXPECT_TRUE(parse({"-h"}).options.help);
}

TEST(CommandLine, CheckLevelTakesItsFileOnlyWhenOneFollows) {
    // The value is optional here, so an empty file with check_level set means the option stood
    // alone. In the last row the next argument is itself an option: "--level" is not swallowed as
    // the file name, and "b.ini" goes to the level.
    const struct {
        std::vector<std::string> args;
        std::string file;
        std::string level;
    } cases[] = {
        {{"--check-level"}, "", ""},
        {{"--check-level", "a.ini"}, "a.ini", ""},
        {{"--check-level=a.ini"}, "a.ini", ""},
        {{"--check-level", "--level", "b.ini"}, "", "b.ini"},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine p = parse_command_line(c.args);
        ASSERT_EQ(p.error, "") << c.args.front();
        EXPECT_TRUE(p.options.check_level);
        EXPECT_EQ(p.options.check_level_file, c.file);
        EXPECT_EQ(p.options.level, c.level);
    }
    // The message names the whole group of options that cannot be combined with these runs, though
    // only --headless was given.
    EXPECT_EQ(parse({"--map", "m.png", "--headless"}).error,
              "--check-level and --map run instead of the game: leave out --headless, --input, "
              "--record and --dump-state");
    EXPECT_EQ(parse({"--map", "m.png", "--check-level"}).error,
              "--check-level and --map are separate runs: give one of them");
}

TEST(CommandLine, AFileNamedAloneIsTheLevel) {
    // A bare argument counts as the level only when no option claims it: in the second row "2"
    // belongs to --ticks. When the level is named twice the first name stays in the options beside
    // the error, and the message quotes the second name only if that one was the bare argument.
    const struct {
        std::vector<std::string> args;
        std::string level;
        std::string error;
    } cases[] = {
        {{"my level.tmj"}, "my level.tmj", ""},
        {{"--headless", "a.ini", "--ticks", "2"}, "a.ini", ""},
        {{"--check-level", "--level", "b.ini"}, "b.ini", ""},
        {{"a.ini", "--level", "b.ini"},
         "a.ini",
         "the level is named twice: give FILE or --level FILE, not both"},
        {{"--level", "b.ini", "a.ini"},
         "b.ini",
         "the level is named twice: give FILE or --level FILE, not both (\"a.ini\" is the "
         "second)"},
        {{"a.ini", "c.ini"},
         "a.ini",
         "the level is named twice: give FILE or --level FILE, not both (\"c.ini\" is the "
         "second)"},
        {{""}, "", "an empty argument names no level file"},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine p = parse_command_line(c.args);
        EXPECT_EQ(p.error, c.error) << c.args.front();
        EXPECT_EQ(p.options.level, c.level) << c.args.front();
    }
    // The line end in the searched text pins FILE as the last thing on its usage line.
    EXPECT_NE(usage_text().find(" [FILE]\n"), std::string::npos) << usage_text();
}

TEST(CommandLine, MistakesAreNamed) {
    // Each row holds one mistake, so that no other error can be reported first: "--ticks=x" comes
    // with --headless, without which the missing --headless would be a mistake too. A missing
    // value and an empty one have different messages. The last row shows the cut: of 202
    // characters the first 80 are kept, the two dashes and 78 x, then "..." follows.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--input"}, "--input needs a value"},
        {{"--ticks=x", "--headless"}, "--ticks takes a whole number from 0 up, not \"x\""},
        {{"--tick=3"}, "unknown argument \"--tick=3\""},
        {{"--ticks", "2"}, "--ticks, --frames-per-tick and --screenshot need --headless"},
        {{"--dump-state="}, "--dump-state needs a value that is not empty"},
        {{"--input", ""}, "--input needs a value that is not empty"},
        {{"--record="}, "--record needs a value that is not empty"},
        {{"--settings="}, "--settings needs a value that is not empty"},
        {{"--data-dir", ""}, "--data-dir needs a value that is not empty"},
        {{"--headless", "--ticks", "3", "--screenshot", "4:a.png"},
         "--screenshot asks for tick 4, after the last tick (--ticks 3)"},
        // Outside text is quoted with its control bytes escaped, and shortened.
        {{"--\x1b[2J"}, "unknown argument \"--\\x1B[2J\""},
        {{"--" + std::string(200, 'x')}, "unknown argument \"--" + std::string(78, 'x') + "...\""},
    };
    for (const auto& [args, error] : cases) {
        EXPECT_EQ(parse_command_line(args).error, error);
    }
}

TEST(CommandLine, SettingFlagsAreCheckedAsTheFileChecksThemAndKeptInOrder) {
    const ParsedCommandLine a =
        parse({"--window", "--scale", "2", "--window-position=center", "--set", "fullscreen=true",
               "--set", "key_jump=Space, Ctrl+J", "--pause-unfocused", "--display=1",
               "--screenshot-folder", "shots", "--settings", "my.ini", "--list-keys"});
    ASSERT_EQ(a.error, "");
    // The flags become key and value pairs in the order given. --window is stored as
    // fullscreen=false, and the later --set adds a second fullscreen entry instead of replacing
    // the first. Key lists stay as typed, comma and space included. --settings and --list-keys are
    // not settings and go to their own fields.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"fullscreen", "false"},
        {"scale", "2"},
        {"window_position", "center"},
        {"fullscreen", "true"},
        {"key_jump", "Space, Ctrl+J"},
        {"pause_unfocused", "true"},
        {"display", "1"},
        {"screenshot_folder", "shots"},
    };
    EXPECT_EQ(a.options.settings, expected);
    EXPECT_EQ(a.options.settings_file, "my.ini");
    EXPECT_TRUE(a.options.list_keys);
    EXPECT_TRUE(parse({"--no-settings"}).options.no_settings);

    // A bad key list is quoted whole at the end of the message, while the hint names just the item
    // that failed: in "W, ctrl+Retrun" the W is accepted, and the suggestion keeps "ctrl+" in the
    // case it was typed.
    const std::pair<std::vector<std::string>, std::string> mistakes[] = {
        {{"--scale", "0"}, "--scale takes fit, integer or a whole number from 1 to 8, not \"0\""},
        {{"--window-position", "10"},
         "--window-position takes X,Y in pixels or center, not \"10\""},
        {{"--set", "colour=red"}, "--set: unknown setting \"colour\""},
        {{"--set", "scale"}, "--set takes KEY=VALUE, not \"scale\""},
        {{"--set", "key_up=Nothing"},
         "--set key_up takes " + std::string(KeyNamesOrigin) +
             "key names such as Up, A, Space, F12, Keypad 5, each after "
             "optional Ctrl+, Alt+, Shift+, separated by commas, not \"Nothing\""},
        // A mistyped key name: the setting and the name meant, modifiers kept.
        {{"--set", "key_jump=Spcae"},
         "--set key_jump takes " + std::string(KeyNamesOrigin) +
             "key names such as Up, A, Space, F12, Keypad 5, each after "
             "optional Ctrl+, Alt+, Shift+, separated by commas; \"Spcae\" is none, Space is near, "
             "not \"Spcae\""},
        {{"--set", "key_punch=W, ctrl+Retrun"},
         "--set key_punch takes " + std::string(KeyNamesOrigin) +
             "key names such as Up, A, Space, F12, Keypad 5, each after "
             "optional Ctrl+, Alt+, Shift+, separated by commas; \"ctrl+Retrun\" is none, "
             "ctrl+Return is near, not \"W, ctrl+Retrun\""},
    };
    for (const auto& [args, error] : mistakes) {
        EXPECT_EQ(parse_command_line(args).error, error);
    }
}

TEST(CommandLine, FilesAreNamedOnceAndOppositeFlagsAreRefused) {
    // Repeats are refused even when both values are equal, as with "a.ini" twice, and even when
    // the first --check-level named no file. Opposite flags give the same message in either order.
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--headless", "--dump-state", "-", "--dump-state", "f.json"},
         "--dump-state is given twice: it names a file or folder, so give it once"},
        {{"--level", "a.ini", "--level=b.ini"},
         "--level is given twice: it names a file or folder, so give it once"},
        {{"--check-level", "--check-level", "a.ini"},
         "--check-level is given twice: it names a file or folder, so give it once"},
        {{"--settings", "a.ini", "--settings", "a.ini"},
         "--settings is given twice: it names a file or folder, so give it once"},
        {{"--no-settings", "--settings", "f.ini"},
         "--no-settings and --settings ask for opposite things: give one of them"},
        {{"--settings", "f.ini", "--no-settings"},
         "--no-settings and --settings ask for opposite things: give one of them"},
        {{"--window", "--fullscreen"},
         "--fullscreen and --window ask for opposite things: give one of them"},
    };
    for (const auto& [args, error] : refused) {
        EXPECT_EQ(parse_command_line(args).error, error);
    }
    // Of the others the last one counts, and the help says so.
    const ParsedCommandLine ticks = parse({"--headless", "--ticks", "5", "--ticks", "6"});
    ASSERT_EQ(ticks.error, "");
    EXPECT_EQ(ticks.options.ticks, 6);
    // Repeating a flag that names no file is harmless; just its opposite is refused.
    EXPECT_EQ(parse({"--fullscreen", "--fullscreen"}).error, "");
    EXPECT_NE(help_text(Bindings::defaults()).find("the last one given counts"), std::string::npos);
}

TEST(CommandLine, HelpDescribesEveryOptionOfTheTableInLinesOf79Columns) {
    const std::string wrapped = help_text(Bindings::defaults());
    const std::string usage = usage_text();
    // The help column's continuation lines joined again.
    const std::string help = std::regex_replace(wrapped, std::regex("\n {10,}"), " ");
    // The help is searched in its rejoined form, because a description wrapped over two lines
    // would not be found as one string. The usage search leaves the bracket open after the name,
    // so a value placeholder may follow.
    for (const OptionRow& s : option_table()) {
        EXPECT_NE(help.find(std::string(s.help)), std::string::npos) << s.name;
        EXPECT_NE(usage.find("[" + std::string(s.name)), std::string::npos) << s.name;
    }
    // The width is measured on the text as wrapped, since the rejoined copy has longer lines.
    std::istringstream lines(wrapped + usage);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 79u) << line;
    }
}

TEST(CommandLine, TheManualTableListsTheSameOptions) {
    std::istringstream readme(
        test_files::read_file(std::filesystem::path(TOWNGAME_SOURCE_DIR) / "docs" / "manual.md"));
    // Captures the name alone from a table row: "| `--ticks N` |" gives "--ticks", with the
    // placeholder skipped up to the closing backtick.
    const std::regex row(R"(^\| `(--[a-z-]+)[^`]*` \|)");
    std::set<std::string> listed;
    bool in_table = false;
    for (std::string line; std::getline(readme, line);) {
        // Reading starts at the header row and stops at the first line after it that is not a
        // table row, so options mentioned elsewhere in the manual don't count.
        if (line.starts_with("| option |")) {
            in_table = true;
        } else if (in_table && !line.starts_with("|")) {
            break;
        }
        std::smatch m;
        if (in_table && std::regex_search(line, m, row)) {
            listed.insert(m[1]);
        }
    }
    std::set<std::string> known;
    for (const OptionRow& s : option_table()) {
        known.insert(std::string(s.name));
    }
    // Equal sets catch both directions, an option missing from the manual and one listed there
    // that the parser lacks. Row order doesn't matter.
    EXPECT_EQ(listed, known);
}
