// The manual page: name, synopsis, every option of the table, the keys, where
// the game finds its files, and the exit codes.
#include "man_page.h"

#include "app/command_line.h"
#include "app/settings.h"

#include <initializer_list>
#include <string_view>

namespace {

// Appends the pieces in turn.
void add(std::string& page, std::initializer_list<std::string_view> pieces) {
    // The pieces are views, so each must stay alive only until this call returns; a string made
    // inside the braced list at the call does.
    for (std::string_view p : pieces) {
        page += p;
    }
}

// Text as roff shows it literally: backslashes and minus signs escaped, and
// a line never starting with a control character.
std::string roff(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Each input character is handled once and the result goes to a separate string, so a
        // backslash added here is never escaped again: a\b becomes a\eb, and --ticks becomes
        // \-\-ticks.
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // A dot or apostrophe at the start of a line would make roff read the line as a request and
    // not print it. The zero-width \& in front prevents that, so .ini becomes \&.ini and still
    // shows as .ini. Only the first character of the text is checked.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

// Both fields hold plain text: man_page() passes them through roff(), so markup such as \fB
// written here would be printed literally.
struct KeyHelp {
    std::string_view key;
    std::string_view action;
};

// The rows appear on the page in this order. The table is written by hand and not read from the
// key settings, so a changed default key has to be changed here too.
const KeyHelp Keys[] = {
    {"Arrow keys", "walk, also diagonally with two at once"},
    {"A", "jump; onto a low stone too"},
    {"S", "punch: stones crack and break to rubble, enemies are pushed back"},
    {"X, Y", "test keys: take 1 and 10 hit points"},
    {"F12", "save the picture as a time-stamped PNG file in the screenshot folder (see FILES)"},
    {"Alt+Enter", "full screen on and off"},
    {"Ctrl+Q", "quit, as the window's close button does"},
    {"Game controller", "the d-pad or the left stick walks, the south button jumps, the west "
                        "button punches; Back with Start quits"},
};

// The option's argument in italics, in brackets when it may be left out.
void add_argument(std::string& page, const OptionRow& s) {
    // An option without an argument adds nothing, not even the space that would separate the two.
    if (s.argument.empty()) {
        return;
    }
    // The separating space is part of the opening piece. An argument N gives " \fIN\fR" when
    // required and " [\fIN\fR]" when optional; the brackets stay outside the italics.
    const char* open = s.optional_argument ? " [\\fI" : " \\fI";
    const char* close = s.optional_argument ? "\\fR]" : "\\fR";
    add(page, {open, roff(s.argument), close});
}

} // namespace

// Fixed passages are finished roff with their minus signs already escaped, while table text goes
// through roff() on its way in. Escaping a fixed passage as well would print its markup.
std::string man_page() {
    // The date is wrapped in a std::string because + cannot join a literal to a char pointer. The
    // version is joined by placing literals side by side, so its macro must expand to a string
    // literal.
    std::string page = ".TH TOWNGAME 6 \"" + std::string(ReleaseDate) +
                       "\" \"towngame " TOWNGAME_VERSION "\" \"Games\"\n"
                       ".SH NAME\n"
                       "towngame \\- top\\-down action game in a small town\n"
                       ".SH SYNOPSIS\n"
                       ".B towngame\n";
    // Every option gets its own bracketed line in the synopsis: --ticks with an argument N gives
    // [\fB\-\-ticks\fR \fIN\fR].
    for (const OptionRow& s : option_table()) {
        add(page, {"[\\fB", roff(s.name), "\\fR"});
        add_argument(page, s);
        page += "]\n";
    }
    page += "[\\fIFILE\\fR]\n"
            ".SH DESCRIPTION\n"
            "Walk a town of stones and walls in eight directions, speed up, jump onto the low\n"
            "stones, punch stones to rubble and enemies back, and keep away from the one enemy\n"
            "that chases you.\n"
            "Without options the game opens its window and plays as it always did; the options\n"
            "add headless runs, replays and state dumps for tests and tools.\n"
            "A \\fIFILE\\fR named alone, a level file or a Tiled map, is played as\n"
            "\\fB\\-\\-level\\fR \\fIFILE\\fR plays it; so is a file dropped on the window,\n"
            "or one chosen under Levels in the options menu, which lists the files in\n"
            "\\fI$XDG_DATA_HOME/towngame/levels\\fR (default \\fI~/.local/share\\fR).\n"
            ".SH OPTIONS\n"
            "Each value may follow its option as the next argument or after an equals sign\n"
            "(\\fB\\-\\-ticks=5\\fR).\n";
    // The same table as in the synopsis is walked again, so a new option shows up in both places
    // without an edit here.
    for (const OptionRow& s : option_table()) {
        add(page, {".TP\n\\fB", roff(s.name), "\\fR"});
        add_argument(page, s);
        // After .TP the first line is the tag and what follows is its indented text, so the
        // newline before the help is what separates them. It also puts the help at the start of a
        // line, where roff()'s guard for a leading dot counts.
        add(page, {"\n", roff(s.help), "\n"});
    }
    page += ".SH KEYS\n";
    for (const KeyHelp& k : Keys) {
        add(page, {".TP\n.B ", roff(k.key), "\n", roff(k.action), "\n"});
    }
    // .PP ends the indentation left by the last .TP entry, so this sentence applies to the whole
    // list and not to its last key.
    page +=
        ".PP\n"
        "The settings file rebinds every key and button but the left stick and quitting.\n"
        ".SH SETTINGS\n"
        "The window reads \\fI$XDG_CONFIG_HOME/towngame/towngame.ini\\fR (default\n"
        "\\fI~/.config\\fR) at start: \\fBkey = value\\fR lines, \\fB#\\fR comments. A bad line\n"
        "is named in a warning and its default used. The game writes the file only when\n"
        "the player changes full screen or, with \\fBremember_window\\fR, the window's\n"
        "place and whether it is maximised. Keys are SDL key names with optional Ctrl+,\n"
        "Alt+, Shift+; buttons SDL controller button names; several are separated by\n"
        "commas.\n";
    for (const SettingRow& row : settings_table()) {
        const std::string value = default_value(row);
        // An empty default is shown as the word "empty", since the brackets would otherwise end in
        // nothing; a default of 5 reads (default \fI5\fR).
        add(page, {".TP\n\\fB", roff(row.key), "\\fR (default \\fI",
                   roff(value.empty() ? "empty" : value), "\\fR)\n", roff(row.comment), "\n"});
    }
    // The folder list, its numbers and the exit codes are fixed text that no table feeds, so a
    // change to the search order or the codes must be repeated here.
    page += ".SH FILES\n"
            "The game reads its pictures from \\fIpics/\\fR and its town from \\fIdata/\\fR.\n"
            "Without \\fB\\-\\-data\\-dir\\fR it uses the first of these folders that holds both:\n"
            ".IP 1. 4\n"
            "the current folder;\n"
            ".IP 2. 4\n"
            "the data folder chosen when the game was built\n"
            "(\\fI/usr/share/towngame\\fR in the Debian package);\n"
            ".IP 3. 4\n"
            "\\fI../share/towngame\\fR from the folder of the program;\n"
            ".IP 4. 4\n"
            "\\fItowngame\\fR in \\fB$XDG_DATA_HOME\\fR (default \\fI~/.local/share\\fR), then in\n"
            "each folder of \\fB$XDG_DATA_DIRS\\fR (default \\fI/usr/local/share:/usr/share\\fR).\n"
            ".PP\n"
            "When none does, the game says on standard error which folders it searched.\n"
            "\\fB\\-\\-level\\fR and \\fB\\-\\-dialogue\\fR read other level and dialogue files\n"
            "in their place; \\fI/usr/share/doc/towngame/levels.md\\fR, installed with the\n"
            "game, describes their format.\n"
            ".PP\n"
            "Screenshots go to \\fItowngame\\fR in the pictures folder that\n"
            "\\fIuser\\-dirs.dirs\\fR names (\\fBXDG_PICTURES_DIR\\fR), else to\n"
            "\\fI$XDG_DATA_HOME/towngame/screenshots\\fR; the folder is made when first needed.\n"
            ".SH EXIT STATUS\n"
            "0 when the game or the headless run ends normally, 2 for bad arguments, a\n"
            "malformed input file or a data folder that is not there, 1 when something\n"
            "else fails. \\fB\\-\\-check\\-level\\fR exits 0 when it finds no error and 1\n"
            "when it finds one.\n"
            ".SH SEE ALSO\n"
            "\\fI/usr/share/doc/towngame/levels.md\\fR: the level file and the dialogue line,\n"
            "and how to make, check, map and play a level of your own.\n"
            ".PP\n"
            "https://github.com/towngame/towngame: the manual, building, reliability and the\n"
            "source.\n";
    return page;
}
