// Command-line parsing from the option table.
#include "app/command_line.h"

#include "app/settings.h"
#include "base/message_text.h"
#include "base/parse_number.h"
#include "platform/utf8_path.h"

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>

namespace {

// A whole number from 0 up.
std::optional<std::int64_t> count(const std::string& text) {
    // Text that does not parse and a negative number both end as nullopt, so callers need one test
    // and can word the refusal for their own option.
    const std::optional<std::int64_t> n = parse_whole_number<std::int64_t>(text);
    return n && *n >= 0 ? n : std::nullopt;
}

// Shared last step of the rows that store a path or name: the error text for an empty value, or an
// empty string when the value is accepted. The rows store the value first and then return this, so
// after an error the options already hold the refused value.
std::string not_empty(const char* option, const std::string& value) {
    return value.empty() ? std::string(option) + " needs a value that is not empty" : std::string();
}

// A setting for this run, checked as the settings file checks it; a bad
// value is an error here, where the file's would be a warning.
std::string set_for_run(Options& o, std::string_view flag, std::string_view key,
                        const std::string& value) {
    // Looking the row up first gives an unknown name an error of its own. Only --set can bring a
    // name typed by the player; the other callers pass fixed setting names.
    const SettingRow* row = find_setting(key);
    if (row == nullptr) {
        return std::string(flag) + ": unknown setting " + quoted_for_message(std::string(key));
    }
    Settings scratch;
    // The value is tried on a default Settings that is thrown away, so a refused value leaves no
    // trace. apply returns a description of what it would have accepted, or an empty string when
    // it took the value; the message below is built around that description.
    std::string expected = row->apply(scratch, value);
    // A game action's key that a window command has at its default.
    for (const CommandChord& taken : command_chords(scratch.bindings)) {
        // Runs only while the value has passed the setting's own check, so that check's
        // description is not overwritten. The settings are named "key_" plus the action's name,
        // which is how a taken chord is matched to the setting being set; other settings fall
        // through unchanged.
        if (expected.empty() && key == "key_" + std::string(action_name(taken.action))) {
            expected = "keys other than " + command_chord_reason(taken);
        }
    }
    // A non-empty description means refusal. The flag the player typed leads the message, so
    // --scale complains as "--scale takes ..." while the same setting through --set reads "--set
    // scale takes ...".
    if (!expected.empty()) {
        // --set names the setting it sets.
        const std::string what =
            flag == "--set" ? std::string(flag) + " " + std::string(key) : std::string(flag);
        return what + " takes " + expected + ", not " + quoted_for_message(value);
    }
    // Only the pair is kept, as text and in command-line order; no Settings object is changed
    // here. The same key may appear more than once, since each accepted use appends another entry.
    o.settings.emplace_back(std::string(key), value);
    return {};
}

// One row per option: name, argument as shown in the help, help text, and a function that stores
// the value in Options and returns an error text, empty for success. An empty argument means the
// option takes no value; a trailing true makes the value optional. The parser, the usage line and
// the help all read this table, so a new row reaches all three, and the row order is the order in
// which options are listed.
const std::array Table{
    OptionRow{"--headless", "",
              "no window and no video device; error boxes print on standard error",
              [](Options& o, const std::string&) {
                  o.headless = true;
                  return std::string();
              }},
    OptionRow{"--ticks", "N", "headless: run N logic ticks, then exit",
              [](Options& o, const std::string& v) {
                  const std::optional<std::int64_t> n = count(v);
                  if (!n) {
                      return "--ticks takes a whole number from 0 up, not " + quoted_for_message(v);
                  }
                  o.ticks = *n;
                  return std::string();
              }},
    OptionRow{"--frames-per-tick", "K", "headless: frames drawn after each tick (default 1)",
              [](Options& o, const std::string& v) {
                  const std::optional<std::int64_t> k = count(v);
                  // The upper limit also keeps the narrowing to int below free of loss.
                  if (!k || *k > 1000) {
                      return "--frames-per-tick takes a whole number from 0 to 1000, not " +
                             quoted_for_message(v);
                  }
                  o.frames_per_tick = static_cast<int>(*k);
                  return std::string();
              }},
    OptionRow{"--input", "FILE",
              "key events to play back (T down VK / T up VK); in the window a replay",
              [](Options& o, const std::string& v) {
                  o.input = v;
                  return not_empty("--input", v);
              }},
    OptionRow{"--record", "FILE", "window: write the session's key events in the same format",
              [](Options& o, const std::string& v) {
                  o.record = v;
                  return not_empty("--record", v);
              }},
    OptionRow{"--dump-state", "FILE", "one JSON state line per tick (- for standard output)",
              [](Options& o, const std::string& v) {
                  o.dump_state = v;
                  return not_empty("--dump-state", v);
              }},
    OptionRow{"--screenshot", "T:FILE.png", "headless: save the picture after tick T (repeatable)",
              [](Options& o, const std::string& v) {
                  // The first colon ends the tick, so the path may hold colons itself:
                  // "12:a:b.png" asks for tick 12 and the file "a:b.png".
                  const std::size_t colon = v.find(':');
                  const std::optional<std::int64_t> tick =
                      colon == std::string::npos ? std::nullopt : count(v.substr(0, colon));
                  // Without a colon the tick is already nullopt, so the test stops before adding 1
                  // to npos. The second half refuses "12:", which names no file.
                  if (!tick || colon + 1 >= v.size()) {
                      return "--screenshot takes TICK:FILE.png, not " + quoted_for_message(v);
                  }
                  ScreenshotRequest s{};
                  s.tick = *tick;
                  s.path = v.substr(colon + 1);
                  // Requests add up in the order given, which is why --screenshot is not among the
                  // options allowed only once.
                  o.screenshots.push_back(s);
                  return std::string();
              }},
    OptionRow{"--data-dir", "DIR", "find pics/ and data/ in DIR; other files stay where you are",
              [](Options& o, const std::string& v) {
                  o.data_dir = v;
                  return not_empty("--data-dir", v);
              }},
    OptionRow{"--level", "FILE", "play this level file in place of the data folder's data/test.ini",
              [](Options& o, const std::string& v) {
                  o.level = v;
                  return not_empty("--level", v);
              }},
    OptionRow{"--dialogue", "FILE",
              "show this file's first line in place of the data folder's data/npc.txt",
              [](Options& o, const std::string& v) {
                  o.dialogue = v;
                  return not_empty("--dialogue", v);
              }},
    OptionRow{"--check-level", "FILE",
              "check a level file, or without FILE what the game would read; print "
              "FILE:LINE: findings",
              [](Options& o, const std::string& v) {
                  // The flag is kept apart from the file name because the name may be empty:
                  // --check-level alone is a valid request. That is also why this row does not
                  // refuse an empty value as the other file options do.
                  o.check_level = true;
                  o.check_level_file = v;
                  return std::string();
              },
              true},
    OptionRow{"--map", "FILE.png",
              "draw the whole level the game would read into FILE.png and exit",
              [](Options& o, const std::string& v) {
                  o.map = v;
                  return not_empty("--map", v);
              }},
    OptionRow{"--export-tiled", "DIR",
              "write the level the game would read as a Tiled project in DIR and exit",
              [](Options& o, const std::string& v) {
                  o.export_tiled = v;
                  return not_empty("--export-tiled", v);
              }},
    OptionRow{"--replace-map", "", "let --export-tiled write over a map already in DIR",
              [](Options& o, const std::string&) {
                  o.replace_map = true;
                  return std::string();
              }},
    OptionRow{"--import-tiled", "FILE.tmj",
              "write the Tiled map's level as a level file (with --output) and exit",
              [](Options& o, const std::string& v) {
                  o.import_tiled = v;
                  return not_empty("--import-tiled", v);
              }},
    OptionRow{"--output", "FILE.ini", "the level file --import-tiled writes",
              [](Options& o, const std::string& v) {
                  o.output = v;
                  return not_empty("--output", v);
              }},
    OptionRow{"--watch", "",
              "window: restart the level whenever its level or dialogue file changes",
              [](Options& o, const std::string&) {
                  o.watch = true;
                  return std::string();
              }},
    OptionRow{"--settings", "FILE",
              "read and write the settings in FILE, not $XDG_CONFIG_HOME/towngame/towngame.ini",
              [](Options& o, const std::string& v) {
                  o.settings_file = v;
                  return not_empty("--settings", v);
              }},
    OptionRow{"--no-settings", "", "default settings; no settings file is read or written",
              [](Options& o, const std::string&) {
                  o.no_settings = true;
                  return std::string();
              }},
    OptionRow{"--fullscreen", "", "window: start in full screen (setting fullscreen)",
              [](Options& o, const std::string&) {
                  // The switch is shorthand for a setting with a fixed value, so it goes through
                  // the same check and list as --set fullscreen=true. --window writes the same key
                  // with the opposite value.
                  return set_for_run(o, "--fullscreen", "fullscreen", "true");
              }},
    OptionRow{"--window", "", "window: start in a window (setting fullscreen)",
              [](Options& o, const std::string&) {
                  return set_for_run(o, "--window", "fullscreen", "false");
              }},
    OptionRow{
        "--scale", "MODE", "window: fit, integer or a whole number 1 to 8 (setting scale)",
        [](Options& o, const std::string& v) { return set_for_run(o, "--scale", "scale", v); }},
    OptionRow{"--window-position", "X,Y",
              "window: where it opens, or center (setting window_position)",
              [](Options& o, const std::string& v) {
                  return set_for_run(o, "--window-position", "window_position", v);
              }},
    OptionRow{
        "--display", "N", "window: the monitor it opens on, from 0 (setting display)",
        [](Options& o, const std::string& v) { return set_for_run(o, "--display", "display", v); }},
    OptionRow{"--pause-unfocused", "",
              "window: the game stops while the window is away (setting pause_unfocused)",
              [](Options& o, const std::string&) {
                  return set_for_run(o, "--pause-unfocused", "pause_unfocused", "true");
              }},
    OptionRow{"--screenshot-folder", "DIR",
              "window: where the screenshot key saves (setting screenshot_folder)",
              [](Options& o, const std::string& v) {
                  return set_for_run(o, "--screenshot-folder", "screenshot_folder", v);
              }},
    OptionRow{"--set", "KEY=VALUE", "any setting for this run (repeatable), as in the file",
              [](Options& o, const std::string& v) {
                  const std::size_t eq = v.find('=');
                  // The first equals sign ends the key, so a value may contain more of them. "=x"
                  // has no key and is refused here, while "scale=" passes on an empty value for
                  // the setting's own check to judge.
                  if (eq == std::string::npos || eq == 0) {
                      return "--set takes KEY=VALUE, not " + quoted_for_message(v);
                  }
                  return set_for_run(o, "--set", v.substr(0, eq), v.substr(eq + 1));
              }},
    OptionRow{"--list-keys", "", "print the keys and buttons in force and exit",
              [](Options& o, const std::string&) {
                  o.list_keys = true;
                  return std::string();
              }},
    OptionRow{"--help", "", "print this help and exit",
              [](Options& o, const std::string&) {
                  o.help = true;
                  return std::string();
              }},
    OptionRow{"--version", "", "print the version and exit",
              [](Options& o, const std::string&) {
                  o.version = true;
                  return std::string();
              }},
};

// What is wrong with the Tiled tools' options: each runs alone, instead of
// the game, and --output belongs to --import-tiled.
std::string tiled_options_error(const Options& o) {
    const bool exporting = !o.export_tiled.empty();
    const bool importing = !o.import_tiled.empty();
    // Both sides are true when one of the pair is given without the other, so one message covers
    // either half missing. Past this point importing also implies an output file.
    if (importing != !o.output.empty()) {
        return "--import-tiled and --output go together: give both";
    }
    if (o.replace_map && !exporting) {
        return "--replace-map belongs to --export-tiled: give both";
    }
    if (exporting && importing) {
        return "--export-tiled and --import-tiled are separate runs: give one of them";
    }
    if ((exporting || importing) && (o.check_level || !o.map.empty())) {
        return "--export-tiled and --import-tiled are separate runs from --check-level and --map";
    }
    // The tools' conflict with the game's own options is tested here for the Tiled pair;
    // parse_command_line does the same for --check-level and --map before it calls this function.
    if ((exporting || importing) &&
        (o.headless || !o.input.empty() || !o.record.empty() || !o.dump_state.empty())) {
        return "--export-tiled and --import-tiled run instead of the game: leave out --headless, "
               "--input, --record and --dump-state";
    }
    // --input and --record are not listed, so they may be combined with --watch; what is refused
    // is running without the window or running a tool.
    if (o.watch && (o.headless || exporting || importing || o.check_level || !o.map.empty())) {
        return "--watch restarts the level in the window: leave out --headless and the tools";
    }
    return {};
}

// `towngame FILE`: FILE is played as --level FILE plays it.
std::string positional_level(Options& o, const std::string& file, bool named_before) {
    // The caller passes whether a level was named by either form before this argument. Without the
    // test a second name would silently replace the first.
    if (named_before) {
        return "the level is named twice: give FILE or --level FILE, not both (" +
               quoted_for_message(file) + " is the second)";
    }
    // An empty argument does not start with a dash, so the parser sends it here. Storing it would
    // look the same as no level at all, because an empty o.level means that none was chosen.
    if (file.empty()) {
        return "an empty argument names no level file";
    }
    o.level = file;
    return {};
}

// Options that name a file or folder to read or write: a second one would
// leave the first unread or unwritten, so each is given at most once.
constexpr std::array<std::string_view, 13> OnceOnly{"--input",
                                                    "--record",
                                                    "--dump-state",
                                                    "--data-dir",
                                                    "--level",
                                                    "--dialogue",
                                                    "--check-level",
                                                    "--map",
                                                    "--export-tiled",
                                                    "--import-tiled",
                                                    "--output",
                                                    "--settings",
                                                    "--screenshot-folder"};

// Pairs of options that ask for opposite things.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> Contradicting{{
    {"--no-settings", "--settings"},
    {"--fullscreen", "--window"},
}};

// What is wrong with giving `name` once more after the options in `given`.
std::string repeat_error(std::string_view name, const std::vector<std::string>& given) {
    // Searches the option names accepted so far, which the parser stores without their values. A
    // level given alone as FILE is not in that list; the parser tracks it with separate flags.
    const auto seen = [&given](std::string_view n) {
        return std::find(given.begin(), given.end(), n) != given.end();
    };
    // Options outside OnceOnly may repeat: after "--ticks 5 --ticks 9" the second row call
    // overwrites the first and 9 counts.
    if (std::find(OnceOnly.begin(), OnceOnly.end(), name) != OnceOnly.end() && seen(name)) {
        return std::string(name) + " is given twice: it names a file or folder, so give it once";
    }
    for (const auto& [a, b] : Contradicting) {
        // Both orders are tested, so the pair is refused whichever came first, and the message
        // names the two in table order either way.
        if ((name == a && seen(b)) || (name == b && seen(a))) {
            return std::string(a) + " and " + std::string(b) +
                   " ask for opposite things: give one of them";
        }
    }
    return {};
}

// Matches the whole name, so abbreviations are not accepted. The pointer refers to the static
// table and need not be freed; null means that no such option exists.
const OptionRow* find_option(std::string_view name) {
    const auto it = std::find_if(Table.begin(), Table.end(),
                                 [&](const OptionRow& s) { return s.name == name; });
    return it == Table.end() ? nullptr : &*it;
}

// How an option is written in usage and help: "--headless", "--ticks N", or "--check-level [FILE]"
// when the value may be left out. Help measures its column with this same text, so the two cannot
// drift apart.
std::string synopsis(const OptionRow& s) {
    if (s.argument.empty()) {
        return std::string(s.name);
    }
    const std::string argument(s.argument);
    return std::string(s.name) + " " + (s.optional_argument ? "[" + argument + "]" : argument);
}

} // namespace

std::span<const OptionRow> option_table() {
    return Table;
}

// An option left out, and so empty, leaves that file at the ContentFiles default; the two are
// independent, so a chosen level can be played with the default dialogue. The stored text is UTF-8
// and is turned into a path only here.
ContentFiles content_files_of(const Options& o) {
    ContentFiles files;
    if (!o.level.empty()) {
        files.level = GameFile::given(utf8_path(o.level));
    }
    if (!o.dialogue.empty()) {
        files.dialogue = GameFile::given(utf8_path(o.dialogue));
    }
    return files;
}

// Builds the whole usage line by packing bracketed items into lines of at most 79 columns. Items
// are collected first so that the closing [FILE] wraps by the same rule as the options.
std::string usage_text() {
    const std::string lead = "usage: towngame";
    std::string text = lead;
    std::size_t column = text.size();
    std::vector<std::string> items;
    for (const OptionRow& s : Table) {
        // Appended piece by piece: GCC 12 at -O3 misreads `"[" + s + "]"` as
        // an overlapping copy (-Wrestrict).
        std::string item = "[";
        item += synopsis(s);
        item += ']';
        items.push_back(std::move(item));
    }
    // The level, named alone as a file manager names it.
    items.emplace_back("[FILE]");
    for (const std::string& item : items) {
        // The 1 counts the space put before each item. From column 60 an item of 18 characters
        // ends at 79 and stays; one of 19 moves to a new line. An item is not split, even though
        // some contain a space.
        if (column + 1 + item.size() > 79) {
            text += '\n';
            // Continuation lines are indented by the 15 characters of the lead, so their items
            // stand under those of the first line.
            text.append(lead.size(), ' ');
            column = lead.size();
        }
        text += ' ';
        text += item;
        column += 1 + item.size();
    }
    return text + "\n";
}

// The column is sized by the widest synopsis, found in a first pass over the table, so a longer
// option name moves every help text to the right. The key list at the end comes from the bindings
// passed in, not from defaults.
std::string help_text(const Bindings& bound) {
    std::size_t width = 0;
    for (const OptionRow& s : Table) {
        width = std::max(width, synopsis(s).size());
    }
    std::string text = usage_text() +
                       "\nWithout options towngame is the game as it always was; towngame FILE\n"
                       "plays the level or Tiled map FILE, as --level FILE does.\n\n"
                       "Options (--name=value works too; one that names a file or folder is\n"
                       "given once, of the others the last one given counts, --screenshot and\n"
                       "--set add up):\n";
    // The help of each option in a column of its own, its words wrapped so
    // that no line passes column 79.
    const std::size_t column = 2 + width + 2;
    for (const OptionRow& s : Table) {
        const std::string left = synopsis(s);
        // Padding brings each left part to the shared column. With a widest synopsis of 23 the
        // column is 27: "--ticks N" has 9 characters and gets 16 spaces after the two in front.
        std::string line = "  " + left + std::string(width - left.size() + 2, ' ');
        std::istringstream words{std::string(s.help)};
        bool first = true;
        for (std::string word; words >> word; first = false) {
            // The first word of a line is exempt from the width test, so an overlong word is
            // printed past the edge instead of leaving an empty line before it.
            if (!first && line.size() + 1 + word.size() > 79) {
                text += line + "\n";
                line = std::string(column, ' ');
                // Marks the word being handled as first on the new line, so no extra space is
                // added after the indent; the loop step clears it again before the next word.
                first = true;
            }
            line += (first ? "" : " ") + word;
        }
        text += line + "\n";
    }
    return text +
           "\nKeys as bound now (the settings file and --set rebind them; the left stick\n"
           "always walks):\n" +
           bindings_text(bound);
}

// Works in two passes: the loop reads arguments left to right and applies each row, then rules
// about combinations are tested on the finished options, since an option may come before or after
// the one it depends on. The first error found is kept and stops further work, which is why every
// later test asks whether the error is still empty. On an error the options are only partly
// filled, so callers must look at the error first.
ParsedCommandLine parse_command_line(const std::vector<std::string>& args) {
    ParsedCommandLine r;
    Options& o = r.options;
    // Whether these were given cannot be read from the options afterwards, because a given value
    // may equal the default, as --frames-per-tick 1 does.
    bool ticks_given = false;
    bool frames_given = false;
    // The level named by --level, and alone as FILE.
    bool level_flag = false;
    bool level_file = false;
    std::vector<std::string> given;
    for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        // -h becomes its long name before anything else, so the lookup and the list of given
        // options know only one spelling.
        std::string name = args[i] == "-h" ? "--help" : args[i];
        std::optional<std::string> value;
        if (const std::size_t eq = name.find('=');
            name.starts_with("--") && eq != std::string::npos) {
            // The value is copied before the name is cut. Only the first equals sign splits, so
            // "--set=scale=2" becomes --set with the value "scale=2", which the row then splits
            // again.
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        // Anything that reaches this point without a leading dash is a level file, since values of
        // options are consumed together with their option below. The original argument is tested,
        // so an equals sign in a file name does no harm.
        if (!args[i].starts_with("-")) {
            // A level named alone, as a file manager or "Open with" names it.
            r.error = positional_level(o, args[i], level_flag || level_file);
            level_file = true;
            continue;
        }
        const OptionRow* row = find_option(name);
        if (row == nullptr) {
            r.error = "unknown argument " + quoted_for_message(args[i]);
            break;
        }
        if (row->argument.empty()) {
            // Tests that a value is present, not that it has text, so "--headless=" is refused as
            // well.
            if (value) {
                r.error = name + " takes no value";
                break;
            }
        } else if (!value && row->optional_argument) {
            // An optional value is taken from the next argument only if that does not look like an
            // option: "--check-level a.ini" takes the file, "--check-level --data-dir D" does not.
            // A file name that starts with a dash can still be given with an equals sign.
            if (i + 1 < args.size() && !args[i + 1].starts_with("-")) {
                value = args[++i];
            }
        } else if (!value) {
            if (i + 1 >= args.size()) {
                r.error = name + " needs a value";
                break;
            }
            // A required value is taken as it stands, leading dash included, so "--dump-state -"
            // can name standard output. Moving i here keeps the value from being read again as an
            // argument of its own.
            value = args[++i];
        }
        // Catches FILE followed by --level. The reverse order is caught by positional_level, and
        // --level twice by repeat_error.
        if (name == "--level" && level_file) {
            r.error = "the level is named twice: give FILE or --level FILE, not both";
            break;
        }
        level_flag = level_flag || name == "--level";
        ticks_given = ticks_given || name == "--ticks";
        frames_given = frames_given || name == "--frames-per-tick";
        // Must run before the name joins the list, or every once-only option would count as its
        // own repeat. It also runs before the row is applied, so a refused repeat does not
        // overwrite the earlier value.
        r.error = repeat_error(name, given);
        if (r.error.empty()) {
            // Options without a value receive an empty string, which their rows ignore; for
            // --check-level it means that no file was named.
            r.error = row->apply(o, value.value_or(std::string()));
        }
        // The bare name is stored, so "--level=a" and "--level a" count as the same option.
        given.push_back(name);
    }
    // Tested after the loop so that "--ticks 5 --headless" is as good as the other order.
    if (r.error.empty() && !o.headless) {
        if (ticks_given || frames_given || !o.screenshots.empty()) {
            r.error = "--ticks, --frames-per-tick and --screenshot need --headless";
        }
    }
    if (r.error.empty()) {
        for (const ScreenshotRequest& s : o.screenshots) {
            // A picture is taken after its tick, so the last tick itself is allowed: with --ticks
            // 10, "10:a.png" passes and "11:a.png" is refused.
            if (s.tick > o.ticks) {
                r.error = "--screenshot asks for tick " + std::to_string(s.tick) +
                          ", after the last tick (--ticks " + std::to_string(o.ticks) + ")";
                break;
            }
        }
    }
    // --check-level is read from its flag, since its file may be empty; --map has no flag, because
    // its row refuses an empty name.
    const bool tool = o.check_level || !o.map.empty();
    if (r.error.empty() && tool &&
        (o.headless || !o.input.empty() || !o.record.empty() || !o.dump_state.empty())) {
        r.error = "--check-level and --map run instead of the game: leave out --headless, "
                  "--input, --record and --dump-state";
    }
    if (r.error.empty() && o.check_level && !o.map.empty()) {
        r.error = "--check-level and --map are separate runs: give one of them";
    }
    if (r.error.empty()) {
        r.error = tiled_options_error(o);
    }
    // Reached only when no tool was asked for with --record, as those cases have already been
    // refused with a message of their own.
    if (r.error.empty() && o.headless && !o.record.empty()) {
        r.error = "--record records a played session and needs the window (no --headless)";
    }
    return r;
}
