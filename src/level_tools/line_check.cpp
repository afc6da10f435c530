// Line findings: the byte-order mark, sections, keys and values as the
// reader took them, with the value rule asked of the reader itself.
#include "level_tools/line_check.h"

#include "base/cp1252.h"
#include "content/level_file.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

// Reports what the reader made of each line of a level file, in one pass from top to bottom. run()
// sends headers to section() and keys to key(), which looks up the key's header, sorts the key
// with classify_key and has the reader's own integer_value judge the value. Keys that are used
// leave their line number in `kept` for the caller. Known names come from LevelStartKeys and
// LevelSlotKeys, and are compared in upper case by Windows-1252 rules, so case makes no
// difference.
bool same_name(std::string_view a, std::string_view b) {
    return cp1252_upper(a) == cp1252_upper(b);
}

// `above_slots` is a well-formed slot key whose number is too high; `bad_slot` has a slot letter
// but no plain number after it. `unknown` fits neither table.
enum class KeyUse { read, above_slots, bad_slot, unknown };

struct KeyClass {
    KeyUse use = KeyUse::unknown;
    // 0 unless a slot number was worked out, which lets key() tell a slot key from a start key.
    int slot = 0;
};

bool known_section(std::string_view name) {
    for (const LevelStartKey& k : LevelStartKeys) {
        if (same_name(name, k.section)) {
            return true;
        }
    }
    for (const LevelSlotKey& k : LevelSlotKeys) {
        if (same_name(name, k.section)) {
            return true;
        }
    }
    return false;
}

// The section's own spelling, for messages.
std::string section_spelling(std::string_view name) {
    for (const LevelStartKey& k : LevelStartKeys) {
        if (same_name(name, k.section)) {
            return k.section;
        }
    }
    for (const LevelSlotKey& k : LevelSlotKeys) {
        if (same_name(name, k.section)) {
            return k.section;
        }
    }
    return std::string(name);
}

// Collects the letters in table order. An empty result means that the section has no slot keys,
// which classify_key and key_list both go by.
std::string section_letters(std::string_view section) {
    std::string letters;
    for (const LevelSlotKey& k : LevelSlotKeys) {
        if (same_name(section, k.section)) {
            letters += k.letter;
        }
    }
    return letters;
}

// Start keys are matched by their whole name first. Anything else must be one of the section's
// slot letters followed by a number.
KeyClass classify_key(std::string_view section, std::string_view key) {
    for (const LevelStartKey& k : LevelStartKeys) {
        if (same_name(section, k.section) && same_name(key, k.key)) {
            return {KeyUse::read, 0};
        }
    }
    const std::string letters = section_letters(section);
    const std::string upper = cp1252_upper(key);
    // The length test also makes sure that there is a first digit to look at below; a letter by
    // itself counts as unknown.
    if (letters.empty() || upper.size() < 2 || letters.find(upper[0]) == std::string::npos) {
        return {};
    }
    const std::string_view digits = std::string_view(upper).substr(1);
    if (!std::all_of(digits.begin(), digits.end(),
                     [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return {KeyUse::bad_slot, 0};
    }
    // Refuses slot 0 and leading zeros alike: T7 can be read, T07 cannot.
    if (digits.front() == '0') {
        return {KeyUse::bad_slot, 0};
    }
    // Keeps stoi from throwing on a number too long for an int. The slot stays 0, as only the
    // class is needed for the message.
    if (digits.size() > 4) {
        return {KeyUse::above_slots, 0};
    }
    const int slot = std::stoi(std::string(digits));
    return {slot <= LevelSlots ? KeyUse::read : KeyUse::above_slots, slot};
}

std::string key_list(std::string_view section) {
    const std::string letters = section_letters(section);
    if (letters.empty()) {
        return "pos_x and pos_y";
    }
    std::string text;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // Letters T, X and Y come out as "T, X and Y"; a single letter gets no separator.
        text += i == 0 ? "" : (i + 1 == letters.size() ? " and " : ", ");
        text += letters[i];
    }
    return text + " followed by a slot number from 1 to " + std::to_string(LevelSlots);
}

// Looks at the form only: one optional sign, then at least one digit. The range is deliberately
// not tested, so that a number that is too large can be told from text that is no number.
bool is_decimal(std::string_view v) {
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        v.remove_prefix(1);
    }
    return !v.empty() && std::all_of(v.begin(), v.end(), [](char ch) {
        return std::isdigit(static_cast<unsigned char>(ch)) != 0;
    });
}

bool all_hex(std::string_view v) {
    return !v.empty() && std::all_of(v.begin(), v.end(), [](char ch) {
        // The cast matters: a byte past 127 may be a negative char, for which isxdigit is
        // undefined.
        return std::isxdigit(static_cast<unsigned char>(ch)) != 0;
    });
}

// Why `value` is no number, and what was probably meant.
std::string why_no_number(std::string_view written) {
    // Called once the reader has refused the value, and the later answers rest on that. The tests
    // run from the particular to the general, so the first that fits gives the reason.
    const std::string_view v = TIniFile::unquoted(written);
    if (v.empty()) {
        return "it has no value";
    }
    if (const std::size_t semicolon = v.find(';'); semicolon != std::string_view::npos) {
        // What the value would be with the comment on a line of its own: the
        // reader takes the blanks off a value's end.
        std::string_view before = v.substr(0, semicolon);
        // If only blanks stand before the semicolon, nothing is found and npos + 1 wraps to 0,
        // leaving an empty string.
        before = before.substr(0, before.find_last_not_of(IniBlanks) + 1);
        // The comment is blamed only if the value would be read without it, as in "5 ; big".
        // Otherwise the search for a reason goes on with the whole value.
        if (TIniFile::integer_value(before)) {
            return "a comment after a value is part of the value (comments take a line of "
                   "their own), so " +
                   in_quotes(before) + " is not what is read";
        }
    }
    if ((v.front() == '+' || v.front() == '-') && TIniFile::hex_digits(v.substr(1))) {
        return "a sign before hexadecimal is not read";
    }
    // A plain decimal that the reader refused can only be out of range, such as 2147483648.
    if (is_decimal(v)) {
        return "it is outside the 32-bit range -2147483648 to 2147483647";
    }
    if (const std::optional<std::string_view> digits = TIniFile::hex_digits(v);
        digits && all_hex(*digits)) {
        return "hexadecimal takes at most eight digits";
    }
    return "it is not a number";
}

// What a value that reads as 0 means for its key.
std::string zero_means(std::string_view section, char letter) {
    if (letter == 'T' && same_name(section, "Stone")) {
        return ": the stone is not there";
    }
    if (letter == 'T' && same_name(section, "Wall")) {
        return ": the wall is not there";
    }
    if (letter == 'E' && same_name(section, "enemy")) {
        return ": the enemy is not there";
    }
    return "";
}

// Where the kept keys stand: (upper-cased section, upper-cased key) -> line.

struct LineCheck {
    // References to what check_lines was given, so a LineCheck must not outlive that call; it is
    // built and run in one expression.
    const TIniFile& ini;
    std::vector<Finding>& out;
    KeyLines& kept;

    void add(int line, Severity severity, std::string message) {
        out.push_back({line, severity, std::move(message)});
    }

    void byte_order_mark(const IniLine& first) {
        // Needs a line of at least three bytes, which run() ensures by calling this only after
        // finding the mark.
        const std::string_view rest = std::string_view(first.text).substr(3);
        std::string message = "the file starts with a UTF-8 byte-order mark, which the game "
                              "reads as part of line 1";
        const std::size_t open = rest.find_first_not_of(" \t");
        // Only when a header follows the mark is a whole section lost, so only then is that added.
        if (open != std::string_view::npos && rest[open] == '[') {
            message += ", so " + in_quotes(rest.substr(open)) +
                       " is no section header and the keys under it are never read";
        }
        add(1, Severity::error, message + "; save the file without it");
    }

    void section(const IniLine& l) {
        // Tested before repetition, so an unknown section that comes twice is called unknown both
        // times.
        if (!known_section(l.name)) {
            add(l.number, Severity::warning,
                "unknown section [" + cp1252_to_utf8(l.name) +
                    "]: the game reads only [Allg], [Stone], [Wall] and [enemy]");
        } else if (!l.kept) {
            add(l.number, Severity::warning,
                "section [" + cp1252_to_utf8(l.name) +
                    "] again: the game reads the first one only (line " +
                    std::to_string(l.earlier_line) + ") and none of the keys under this one");
        }
    }

    // Each test that reports something returns, so a key line gets at most one finding, for the
    // first thing that keeps it from being read as written.
    void key(const IniLine& l) {
        const std::string written = in_quotes(l.name + "=" + l.value);
        if (l.section_line == 0) {
            add(l.number, Severity::warning,
                written + " stands before any section header and is never read");
            return;
        }
        // Lines are numbered from 1 and the list starts at 0, hence the 1 taken off.
        const IniLine& header = ini.lines()[static_cast<std::size_t>(l.section_line - 1)];
        // section() has already reported this header, so its keys are passed over in silence
        // instead of repeating the finding for each.
        if (!header.kept || !known_section(header.name)) {
            return;
        }
        const std::string section = section_spelling(header.name);
        const KeyClass c = classify_key(section, l.name);
        switch (c.use) {
        case KeyUse::unknown:
            add(l.number, Severity::warning,
                "unknown key " + in_quotes(l.name) + " in [" + section + "]: the game reads " +
                    key_list(section));
            return;
        case KeyUse::bad_slot:
            add(l.number, Severity::warning,
                "key " + in_quotes(l.name) + " in [" + section +
                    "] is never read: slot numbers run from 1 to " + std::to_string(LevelSlots) +
                    ", written without leading zeros, blanks or sign");
            return;
        case KeyUse::above_slots:
            add(l.number, Severity::warning,
                "key " + in_quotes(l.name) + " is never read: the game reads slots 1 to " +
                    std::to_string(LevelSlots) + " only");
            return;
        case KeyUse::read:
            break;
        }
        // A repeated key returns before `kept` is written, so the entry there stays the line of
        // the one in use.
        if (!l.kept) {
            const IniLine& first = ini.lines()[static_cast<std::size_t>(l.earlier_line - 1)];
            add(l.number, Severity::warning,
                in_quotes(l.name) + " again: the game uses the first one, " +
                    in_quotes(first.name + "=" + first.value) + " on line " +
                    std::to_string(l.earlier_line));
            return;
        }
        // Recorded before the value is judged, so a key that reads as 0 still has a line for later
        // findings to point to.
        kept[{cp1252_upper(section), cp1252_upper(l.name)}] = l.number;
        const std::optional<std::int32_t> v = TIniFile::integer_value(l.value);
        if (!v) {
            // A start key such as pos_x has no slot letter; the blank matches nothing in
            // zero_means.
            const char letter = c.slot > 0 ? static_cast<char>(cp1252_upper(l.name)[0]) : ' ';
            add(l.number, Severity::warning,
                written + " reads as 0: " + why_no_number(l.value) + zero_means(section, letter));
            return;
        }
        // Eight hexadecimal digits fill all 32 bits, so FFFFFFFF comes out as -1 without a minus
        // sign being written. A negative decimal is as intended and gets no note.
        if (TIniFile::hex_digits(TIniFile::unquoted(l.value)) && *v < 0) {
            add(l.number, Severity::note,
                written + " reads as " + std::to_string(*v) +
                    ": hexadecimal is taken as a 32-bit pattern");
        }
    }

    void run() {
        const std::vector<IniLine>& lines = ini.lines();
        const bool mark = !lines.empty() && lines.front().text.starts_with("\xEF\xBB\xBF");
        if (mark) {
            byte_order_mark(lines.front());
        }
        for (const IniLine& l : lines) {
            if (l.kind == IniLine::Kind::Section) {
                section(l);
            } else if (l.kind == IniLine::Kind::Key) {
                key(l);
            } else if (l.kind == IniLine::Kind::Other && !(mark && l.number == 1)) {
                add(l.number, Severity::warning,
                    in_quotes(l.text) +
                        " is neither a section header, a key=value line nor a comment; the game "
                        "skips it");
            }
        }
    }
};

} // namespace

std::vector<Finding> check_lines(const TIniFile& ini, KeyLines& kept) {
    std::vector<Finding> findings;
    // Adds to `kept` without clearing it, so the caller should hand over an empty one.
    LineCheck{ini, findings, kept}.run();
    return findings;
}
