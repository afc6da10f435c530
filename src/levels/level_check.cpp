// Level checking: the lines as the reader took them, then the level as the
// loader filled it, judged by the frame's picture choice, the tick's size
// lookups and the obstacle tests.
#include "levels/level_check.h"

#include "content/level_file.h"
#include "content/sprite_catalogue.h"
#include "platform/cp1252.h"
#include "platform/dxdraw.h"
#include "platform/file_lookup.h"
#include "platform/form_image_lists.h"
#include "render/glyph_table.h"
#include "render/slot_objects.h"
#include "render/world_ground.h"
#include "sim/obstacles.h"
#include "state/game_codes.h"
#include "state/tile_grid.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace {

// Both counts are one past the highest item number: the range tests below take item < 0 or item >=
// count as a request that raises.
constexpr int WaldItems = WaldSlots;
constexpr int EnemyItems = EnemySlots;
// Punches reach the enemies of slots 1 to PunchSlots.
constexpr int PunchSlots = 10;
// EnemyFrame: 0 before the first tick, then 1 to 5.
constexpr int EnemyFrames = 5;
// The back surface, and the player's and the camera's top speed per tick.
constexpr long long ScreenWidth = TDXDraw::SurfaceWidth;
constexpr long long ScreenHeight = TDXDraw::SurfaceHeight;
constexpr long long TopSpeed = 10;
// The player's pictures are all of one size.
constexpr long long PlayerWidth = 40;
constexpr long long PlayerHeight = 60;

// Windows-1252 `text` in quotes, in UTF-8, control characters written as
// escapes so that a finding stays on one line.
std::string in_quotes(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown;
    for (char ch : text) {
        // Where char is signed, a byte from 0x80 up would be negative and pass the test for
        // control characters; as unsigned it stays above 127.
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\n') {
            shown += "\\n";
        } else if (b == '\t') {
            shown += "\\t";
        } else if (b < 32 || b == 127) {
            // The high and low half of the byte pick one digit each: byte 27 is 1 and 11, so it
            // shows as \x1B.
            shown += std::string("\\x") + Hex[b >> 4] + Hex[b & 15];
        } else {
            shown += ch;
        }
    }
    // The conversion comes last: the escapes added above are plain ASCII, while the bytes kept as
    // they were are still Windows-1252 up to here.
    return "\"" + cp1252_to_utf8(shown) + "\"";
}

std::string list_range(const char* list, int items) {
    return std::string(list) + " has pictures 0 to " + std::to_string(items - 1);
}

// A number inside a list's range can still have no picture. This looks for an entry with exactly
// this list name and slot, and enemy_pictures uses it to tell an empty picture from a request that
// raises.
bool catalogue_fills(std::string_view list, std::int32_t slot) {
    const std::vector<CatalogueEntry>& entries = sprite_catalogue();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const CatalogueEntry& e) { return e.list == list && e.slot == slot; });
}

// What wald item `item` (inside the list) shows.
std::string wald_picture(std::int32_t item) {
    // The tests run upwards through the list: the two single items first, then the half tiles, the
    // stones and the walls. Each range test gives just the upper end and relies on the tests
    // before it for the lower one, so their order matters. The + 1 turns an offset into a number
    // that starts at 1.
    if (item == WaldShadow) {
        return "the player's shadow";
    }
    if (item == WaldGround) {
        return "the ground tile";
    }
    if (item < WaldFirstStone) {
        return "half tile " + std::to_string(item - WaldFirstHalfTile + 1);
    }
    if (item < WaldFirstWall) {
        return "the picture of stone type " + std::to_string(item - WaldFirstStone + 1);
    }
    return "wall picture " + std::to_string(item - WaldFirstWall + 1);
}

// Both sides are upper-cased first, so [STONE] and [Stone] name the same section. Section and key
// comparisons go through this, and the keys of KeyLines are upper-cased in the same way.
bool same_name(std::string_view a, std::string_view b) {
    return cp1252_upper(a) == cp1252_upper(b);
}

// ---- lines ----

enum class KeyUse { read, above_slots, bad_slot, unknown };

// The slot stays 0 for a start key and where no slot number was worked out. LineCheck::key relies
// on this to tell a slot key (above 0) from pos_x or pos_y.
struct KeyClass {
    KeyUse use = KeyUse::unknown;
    int slot = 0;
};

// There is no list of section names as such: a section is known when at least one key of the two
// tables belongs to it, so a new table entry makes its section known here too.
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
    // A name that is in neither table comes back as it was written. LineCheck::key asks after
    // known_section, so it gets the table's spelling.
    return std::string(name);
}

// Collects the letters in table order. The result is empty for a section without slot keys, which
// classify_key and key_list use to recognize one that has start keys alone.
std::string section_letters(std::string_view section) {
    std::string letters;
    for (const LevelSlotKey& k : LevelSlotKeys) {
        if (same_name(section, k.section)) {
            letters += k.letter;
        }
    }
    return letters;
}

// Start keys are matched whole, slot keys as a letter and a number. In a section with the letter
// X, x12 gives slot 12, X012 and X1a are bad_slot, and a bare X or an unlisted letter is unknown.
KeyClass classify_key(std::string_view section, std::string_view key) {
    for (const LevelStartKey& k : LevelStartKeys) {
        if (same_name(section, k.section) && same_name(key, k.key)) {
            return {KeyUse::read, 0};
        }
    }
    const std::string letters = section_letters(section);
    const std::string upper = cp1252_upper(key);
    // The size test also guarantees at least one character after the letter, which digits.front()
    // below needs.
    if (letters.empty() || upper.size() < 2 || letters.find(upper[0]) == std::string::npos) {
        return {};
    }
    const std::string_view digits = std::string_view(upper).substr(1);
    if (!std::all_of(digits.begin(), digits.end(),
                     [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return {KeyUse::bad_slot, 0};
    }
    // This refuses slot 0 as well as a number such as 03. A key that passes is therefore spelled
    // exactly as std::to_string writes its slot, and LevelCheck::line_of depends on that when it
    // looks the key up.
    if (digits.front() == '0') {
        return {KeyUse::bad_slot, 0};
    }
    // With leading zeros ruled out, five digits mean 10000 or more. Leaving here keeps the text
    // handed to std::stoi at 9999 or below, so it cannot overflow however long the key is.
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
        // The last letter is joined with "and", those between with a comma: the letters TXY become
        // "T, X and Y", and a single letter stands alone.
        text += i == 0 ? "" : (i + 1 == letters.size() ? " and " : ", ");
        text += letters[i];
    }
    return text + " followed by a slot number from 1 to " + std::to_string(LevelSlots);
}

// Judges the form and not the size, so 99999999999 passes. A sign with nothing after it fails,
// because the rest is then empty.
bool is_decimal(std::string_view v) {
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        v.remove_prefix(1);
    }
    return !v.empty() && std::all_of(v.begin(), v.end(), [](char ch) {
        return std::isdigit(static_cast<unsigned char>(ch)) != 0;
    });
}

// The digits after a "$" or "0x" prefix, or nothing without one.
std::optional<std::string_view> hex_digits(std::string_view v) {
    // Looks at the prefix alone: "$1F" gives "1F", but "$" gives an empty rest and "$xyz" gives
    // "xyz". Callers that need real digits ask all_hex as well.
    if (!v.empty() && v.front() == '$') {
        return v.substr(1);
    }
    if (v.size() >= 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
        return v.substr(2);
    }
    return std::nullopt;
}

bool all_hex(std::string_view v) {
    return !v.empty() && std::all_of(v.begin(), v.end(), [](char ch) {
        return std::isxdigit(static_cast<unsigned char>(ch)) != 0;
    });
}

// Takes off one pair of equal quotes. A text with different marks at its ends stays whole, and so
// does a lone quote, which the size test keeps from being taken as its own partner.
std::string unquoted(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return std::string(v.substr(1, v.size() - 2));
    }
    return std::string(v);
}

// Why `value` is no number, and what was probably meant.
std::string why_no_number(std::string_view written) {
    // Expects a value that TIniFile::integer_value has already refused. The reasons are tried from
    // the particular to the general, and the later ones rest on that refusal.
    const std::string v = unquoted(written);
    // The empty value has to leave here, since v.front() is read further down.
    if (v.empty()) {
        return "it has no value";
    }
    if (const std::size_t semicolon = v.find(';'); semicolon != std::string::npos) {
        std::string before = v.substr(0, semicolon);
        while (!before.empty() && (before.back() == ' ' || before.back() == '\t')) {
            before.pop_back();
        }
        // The comment is blamed only if the part before it would have been a number by itself: "12
        // ; old" leads to "12". For "abc ; old" the tests below go on with the whole value.
        if (TIniFile::integer_value(before)) {
            return "a comment after a value is part of the value (comments take a line of "
                   "their own), so " +
                   in_quotes(before) + " is not what is read";
        }
    }
    if ((v.front() == '+' || v.front() == '-') && hex_digits(std::string_view(v).substr(1))) {
        return "a sign before hexadecimal is not read";
    }
    // Digits in the right form that were still refused can only be too large or too small, such as
    // 2147483648.
    if (is_decimal(v)) {
        return "it is outside the 32-bit range -2147483648 to 2147483647";
    }
    // The same reasoning for hexadecimal: with a prefix and nothing but hex digits, what is left
    // to object to is the length, as in $123456789 with its nine digits.
    if (const std::optional<std::string_view> digits = hex_digits(v); digits && all_hex(*digits)) {
        return "hexadecimal takes at most eight digits";
    }
    return "it is not a number";
}

// What a value that reads as 0 means for its key.
std::string zero_means(std::string_view section, char letter) {
    // Only the keys that decide whether an object exists get an addition. The blank letter that
    // stands for a start key matches none of them, so pos_x and pos_y get an empty text.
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
using KeyLines = std::map<std::pair<std::string, std::string>, int>;

// Goes through the lines of the file and does two jobs: it adds findings to `out`, and it enters
// in `kept` the line of each key the game reads. LevelCheck takes its line numbers from that map,
// so this has to run first. The three references must outlive the object.
struct LineCheck {
    const TIniFile& ini;
    std::vector<Finding>& out;
    KeyLines& kept;

    void add(int line, Severity severity, std::string message) {
        out.push_back({line, severity, std::move(message)});
    }

    void byte_order_mark(const IniLine& first) {
        // The caller has already found the three bytes of the mark, so the text is at least that
        // long.
        const std::string_view rest = std::string_view(first.text).substr(3);
        std::string message = "the file starts with a UTF-8 byte-order mark, which the game "
                              "reads as part of line 1";
        // Blanks before the bracket are skipped. The longer message, which names the lost header,
        // is for a line that would have opened a section; otherwise the mark alone is reported.
        const std::size_t open = rest.find_first_not_of(" \t");
        if (open != std::string_view::npos && rest[open] == '[') {
            message += ", so " + in_quotes(rest.substr(open)) +
                       " is no section header and the keys under it are never read";
        }
        add(1, Severity::error, message + "; save the file without it");
    }

    void section(const IniLine& l) {
        // Being unknown is tested before being repeated, so a second header of an unknown section
        // is reported as unknown again and not as a repetition.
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

    // A key passes a row of tests, and the first that fails ends it, so a line gets one finding at
    // most: no section, a section that is not read, a name that is not read, a repetition, and
    // last the value. The order puts the reason that makes the others pointless first.
    void key(const IniLine& l) {
        const std::string written = in_quotes(l.name + "=" + l.value);
        if (l.section_line == 0) {
            add(l.number, Severity::warning,
                written + " stands before any section header and is never read");
            return;
        }
        // Line numbers start at 1 and the vector at 0. The lookup relies on lines() having one
        // entry for each line of the file, in file order.
        const IniLine& header = ini.lines()[static_cast<std::size_t>(l.section_line - 1)];
        // The header has its own finding from section() in this case, so its keys are passed over
        // in silence instead of repeating the reason on each line.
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
        // Repetition is judged after the name, so two equal keys that the game does not read are
        // both reported for their name.
        if (!l.kept) {
            const IniLine& first = ini.lines()[static_cast<std::size_t>(l.earlier_line - 1)];
            add(l.number, Severity::warning,
                in_quotes(l.name) + " again: the game uses the first one, " +
                    in_quotes(first.name + "=" + first.value) + " on line " +
                    std::to_string(l.earlier_line));
            return;
        }
        // Entered before the value is examined: a key with an unreadable value counts as given by
        // the file, and findings about the level can still point to its line.
        kept[{cp1252_upper(section), cp1252_upper(l.name)}] = l.number;
        const std::optional<std::int32_t> v = TIniFile::integer_value(l.value);
        if (!v) {
            // Start keys have slot 0 and pass a blank, because their first letter must not be
            // mistaken for the letter of a slot key.
            const char letter = c.slot > 0 ? static_cast<char>(cp1252_upper(l.name)[0]) : ' ';
            add(l.number, Severity::warning,
                written + " reads as 0: " + why_no_number(l.value) + zero_means(section, letter));
            return;
        }
        const std::string v_text = unquoted(l.value);
        // With a hex prefix no minus sign can have been written, so a negative result comes from
        // the top bit: $FFFFFFFF reads as -1. Quotes are taken off first so that the prefix is
        // found inside them too.
        if (hex_digits(v_text) && *v < 0) {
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

// ---- the level as loaded ----

struct LevelCheck {
    const GameState& s;
    const KeyLines& kept;
    std::vector<Finding>& out;

    // The line of a slot's key, or 0 when the file does not give it.
    int line_of(const char* section, char letter, int n) const {
        // The pair has to be built just as LineCheck::key stored it: upper-cased section,
        // upper-cased letter, and the number without leading zeros. For slot 3 of [Stone], letter
        // X, that is STONE and X3.
        const auto it = kept.find(
            {cp1252_upper(section), cp1252_upper(std::string(1, letter)) + std::to_string(n)});
        return it == kept.end() ? 0 : it->second;
    }

    // The first of the slot's keys the file gives, in `letters` order.
    int first_line_of(const char* section, const char* letters, int n) const {
        // The order of `letters` is the order of preference: with "TXY" a finding goes to the
        // type's line if there is one, else to X, else to Y. It is not the order of the lines in
        // the file.
        for (const char* l = letters; *l != '\0'; ++l) {
            if (const int line = line_of(section, *l, n)) {
                return line;
            }
        }
        return 0;
    }

    void add(int line, Severity severity, std::string message) {
        out.push_back({line, severity, std::move(message)});
    }

    void stone(int n) {
        const std::int32_t type = s.StoneT[n];
        const std::string name = "stone " + std::to_string(n);
        // Type 0 is an empty slot. It is worth a note when X or Y is given without any T, which
        // looks like a forgotten key; an explicit T of 0 is accepted in silence.
        if (type == 0) {
            if (line_of("Stone", 'T', n) == 0) {
                if (const int line = first_line_of("Stone", "XY", n)) {
                    add(line, Severity::note,
                        name + " has no type T" + std::to_string(n) + ": there is no stone");
                }
            }
            return;
        }
        const int line = line_of("Stone", 'T', n);
        const std::int32_t item = stone_item(type);
        // The wider limit is tested first: outside the list the picture lookup raises, while a
        // wrong type inside the list draws some other picture, which wald_picture can then name
        // because the item is in range.
        if (item < 0 || item >= WaldItems) {
            add(line, Severity::error,
                name + ": type " + std::to_string(type) +
                    " makes every frame raise from the first one on: it asks for wald picture " +
                    std::to_string(item) + ", and " + list_range("wald", WaldItems));
        } else if (type < StoneHigh || type > StoneRubble) {
            add(line, Severity::error,
                name + ": type " + std::to_string(type) +
                    " is no stone type (1 to 6): it draws wald picture " + std::to_string(item) +
                    ", " + wald_picture(item) + ", and blocks nothing");
        }
        // The position is checked for a wrong type too, so one stone can get a finding for its
        // type and another for its tile.
        placement(line, name, stone_corner(s, n), s.StoneX[n], s.StoneY[n]);
    }

    void wall(int n) {
        const std::int32_t code = s.WallT[n];
        const std::string name = "wall " + std::to_string(n);
        if (code == 0) {
            if (line_of("Wall", 'T', n) == 0) {
                if (const int line = first_line_of("Wall", "XYG", n)) {
                    add(line, Severity::note,
                        name + " has no side code T" + std::to_string(n) + ": there is no wall");
                }
            }
            return;
        }
        const int code_line = line_of("Wall", 'T', n);
        // The side code and the picture number are independent of each other. A wrong code does
        // not end the check, and the picture and the tile are still looked at below.
        if (code < WallBottomLeft || code > WallTopRight) {
            add(code_line, Severity::warning,
                name + ": side code " + std::to_string(code) +
                    " is none of 1 to 9: the wall never blocks, yet touching it still sets the "
                    "window title");
        }
        const int picture_line = line_of("Wall", 'G', n);
        // Without a G key the picture finding has no line of its own and goes to the T line. That
        // case is a fault by itself, since the number is then 0 and the pictures start at 1.
        const int line = picture_line != 0 ? picture_line : code_line;
        const std::string picture = picture_line != 0
                                        ? "picture number " + std::to_string(s.WallG[n])
                                        : "no picture number G" + std::to_string(n) + ", so 0,";
        const std::int32_t item = wall_item(s.WallG[n]);
        if (item < 0 || item >= WaldItems) {
            add(line, Severity::error,
                name + ": " + picture +
                    " makes every frame raise from the first one on: it asks for wald picture " +
                    std::to_string(item) + ", and " + list_range("wald", WaldItems));
        } else if (s.WallG[n] < 1 || s.WallG[n] > WaldWalls) {
            add(line, Severity::error,
                name + ": " + picture + " is none of the wall pictures 1 to 9: it draws wald " +
                    "picture " + std::to_string(item) + ", " + wald_picture(item));
        }
        placement(code_line, name, wall_corner(s, n), s.WallX[n], s.WallY[n]);
    }

    // The tile's pixel position wraps, or lies off the ground.
    void placement(int line, const std::string& name, TileCorner c, std::int32_t column,
                   std::int32_t row) {
        // The product is formed in 64 bits, where a 32-bit column or row cannot overflow, and
        // compared with the corner the game works with. A difference shows that the corner has
        // wrapped.
        const long long x = static_cast<long long>(column) * TilePitch;
        const long long y = static_cast<long long>(row) * TilePitch;
        const std::string tile =
            " on tile (" + std::to_string(column) + ", " + std::to_string(row) + ")";
        if (x != c.x || y != c.y) {
            add(line, Severity::warning,
                name + tile +
                    ": the tile's pixel position leaves the 32-bit range, so the game "
                    "draws and tests it at (" +
                    std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
            // The wrapped corner is not tested against the ground as well: it says nothing about
            // the tile that was written, and one finding is enough.
            return;
        }
        off_ground(line, name + tile, c.x, c.y,
                   ", at pixel (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    }

    void off_ground(int line, const std::string& what, std::int32_t x, std::int32_t y,
                    const std::string& where = "") {
        // Tests the top left point alone. Pixels 0 to GroundSpan - 1 are inside and GroundSpan
        // itself is outside; a picture that starts inside and reaches over the edge gets no note.
        if (x < 0 || y < 0 || x >= GroundSpan || y >= GroundSpan) {
            add(line, Severity::note,
                what + " lies outside the " + std::to_string(GroundSpan) + "x" +
                    std::to_string(GroundSpan) + " ground" + where);
        }
    }

    // The camera starts at (0, 0) and follows the player by at most the
    // top speed a tick, so a start off the first screen stays unseen for a
    // while.
    void off_first_screen(int line, const std::string& at) {
        // How far the player's picture lies wholly beyond one axis of the
        // screen.
        const auto beyond = [](long long v, long long picture, long long screen) {
            // The result is the number of pixels the camera must move before one pixel column or
            // row shows. With a picture 40 wide, -39 gives 0, -40 gives 1 and -50 gives 11; at the
            // far side, a start exactly at the screen's size gives 1.
            return v <= -picture ? -picture - v + 1 : (v >= screen ? v - screen + 1 : 0);
        };
        // Both axes can be closed at the same time, so the larger distance decides and not the
        // sum.
        const long long distance = std::max(beyond(s.PlayerX, PlayerWidth, ScreenWidth),
                                            beyond(s.PlayerY, PlayerHeight, ScreenHeight));
        if (distance > 0) {
            // Division rounded up: at 10 pixels a tick, 10 pixels take 1 tick and 11 pixels take
            // 2.
            const long long ticks = (distance + TopSpeed - 1) / TopSpeed;
            add(line, Severity::note,
                "the player starts" + at +
                    " off the first screen: the camera starts at (0, 0) and follows at most " +
                    std::to_string(TopSpeed) +
                    " pixels a tick, so the player is first seen after " + "at least " +
                    std::to_string(ticks) + (ticks == 1 ? " tick" : " ticks"));
        }
    }

    // Three checks that do not exclude each other: whether the type can be used for the size
    // lookups, whether the enemy is alive and what it then draws, and whether its S has a use. The
    // first comes before the hit points are looked at, so an enemy that is never drawn can still
    // get an error for its type.
    void enemy(int n) {
        const std::string name = "enemy " + std::to_string(n);
        const std::int32_t type = s.EnemyT[n];
        const int type_line = line_of("enemy", 'T', n);
        const int any_line = first_line_of("enemy", "TEXYS", n);
        // The size lookups of the tick take item EnemyT itself.
        if (type < 0 || type >= EnemyItems) {
            const int line = type_line != 0 ? type_line : any_line;
            // Which lookup reaches the enemy depends on its slot. Slot 1 is used by the chase in
            // every tick, slots 2 to 10 when a punch hits; above PunchSlots neither takes the
            // size, so a wrong type gets no finding from this part.
            if (n == 1) {
                add(line, Severity::error,
                    name + ": type " + std::to_string(type) +
                        " makes every tick raise from tick 1 on: the chase takes enemy 1's size "
                        "from Enemy picture " +
                        std::to_string(type) + ", and " + list_range("Enemy", EnemyItems));
            } else if (n <= PunchSlots) {
                add(line, Severity::error,
                    name + ": type " + std::to_string(type) +
                        " makes the tick of every punch's hit raise: the punch takes the size of "
                        "enemies 1 to 10 from Enemy picture EnemyT, and " +
                        list_range("Enemy", EnemyItems));
            }
        }
        // A missing E reads as 0 and lands here too. If the file gives none of the slot's keys,
        // the slot is simply unused and nothing is said.
        if (s.EnemyE[n] <= 0) {
            if (any_line != 0) {
                const int e_line = line_of("enemy", 'E', n);
                add(e_line != 0 ? e_line : any_line, Severity::note,
                    name +
                        (e_line != 0 ? " has " + std::to_string(s.EnemyE[n]) + " hit points"
                                     : " has no hit points E" + std::to_string(n)) +
                        ": it is not drawn and does no damage");
            }
        } else {
            // Without a T key the type is 0 and there is no line for it. The E line serves
            // instead, and it exists because the hit points are above 0 here.
            enemy_pictures(n, type_line != 0 ? type_line : line_of("enemy", 'E', n));
            off_ground(any_line,
                       name + " at (" + std::to_string(s.EnemyX[n]) + ", " +
                           std::to_string(s.EnemyY[n]) + ")",
                       s.EnemyX[n], s.EnemyY[n]);
        }
        if (n > 1 && s.EnemyS[n] != 0) {
            add(line_of("enemy", 'S', n), Severity::note,
                name + ": S" + std::to_string(n) + " has no effect, only enemy 1 chases");
        }
    }

    // What a live enemy's frames draw: EnemyFrame is 0 before the first tick,
    // then runs 1 to 5.
    void enemy_pictures(int n, int line) {
        const std::int32_t type = s.EnemyT[n];
        const std::string name = "enemy " + std::to_string(n) + ": type " + std::to_string(type);
        // True when the frame's item is outside the list. Such a frame must not be looked up in
        // the catalogue as an empty picture, so the loop below asks this first.
        auto raises = [&](int frame) {
            const std::int32_t item = enemy_item(type, frame);
            return item < 0 || item >= EnemyItems;
        };
        const bool first_raises = raises(0);
        bool later_raise = false;
        std::vector<std::int32_t> empty;
        // Frame 0 is included because it is drawn before the first tick, but it is kept out of
        // later_raise: the two moments lead to different messages.
        for (int f = 0; f <= EnemyFrames; ++f) {
            later_raise = later_raise || (f > 0 && raises(f));
            if (!raises(f) && !catalogue_fills("Enemy", enemy_item(type, f))) {
                empty.push_back(enemy_item(type, f));
            }
        }
        const std::string asks = " (Enemy pictures " + std::to_string(enemy_item(type, 0)) +
                                 " before the first tick, then " +
                                 std::to_string(enemy_item(type, 1)) + " to " +
                                 std::to_string(enemy_item(type, EnemyFrames)) + "; " +
                                 list_range("Enemy", EnemyItems) + ")";
        // The cases run from the worst to the mildest and one at most is reported. Pictures that
        // are merely empty get a finding of their own only if no frame raises.
        if (first_raises && later_raise) {
            add(line, Severity::error, name + " makes every frame raise" + asks);
        } else if (first_raises) {
            // Frame 0 raised, so it was never added to `empty`; whatever stands there belongs to
            // the frames from tick 1 on, and "later" is correct.
            add(line, Severity::error,
                name + " makes the frames before the first tick raise" + asks +
                    (empty.empty() ? "" : ", and later shows no picture in some ticks"));
        } else if (later_raise) {
            add(line, Severity::error, name + " makes every frame from tick 1 on raise" + asks);
        } else if (!empty.empty()) {
            add(line, Severity::warning, name + " shows no picture in some ticks" + asks);
        }
    }

    // Stones and walls that share a tile.
    void shared_tiles() {
        // Holds the first object found on each tile. Later ones are compared with that one and do
        // not replace it, so three objects on one tile give two notes that both name the first.
        std::map<std::pair<std::int32_t, std::int32_t>, std::string> taken;
        auto place = [&](std::int32_t column, std::int32_t row, const std::string& name, int line) {
            const auto [it, inserted] = taken.try_emplace({column, row}, name);
            if (!inserted) {
                add(line, Severity::note,
                    name + " shares tile (" + std::to_string(column) + ", " + std::to_string(row) +
                        ") with " + it->second + "; both are drawn and tested");
            }
        };
        for (int n = 1; n <= LevelSlots; ++n) {
            // Empty slots have to be skipped: their position would read as (0, 0), and all of them
            // would seem to share that tile.
            if (s.StoneT[n] != 0) {
                place(s.StoneX[n], s.StoneY[n], "stone " + std::to_string(n),
                      first_line_of("Stone", "TXY", n));
            }
            if (s.WallT[n] != 0) {
                place(s.WallX[n], s.WallY[n], "wall " + std::to_string(n),
                      first_line_of("Wall", "TXYG", n));
            }
        }
    }

    void player_start() {
        // Called on the spot to get one line for all findings about the start: the first start
        // key, in table order, that the file gives. If it gives none, the result is 0 and the
        // finding refers to the file as a whole.
        const auto start_line = [&] {
            for (const LevelStartKey& k : LevelStartKeys) {
                const auto it = kept.find({cp1252_upper(k.section), cp1252_upper(k.key)});
                if (it != kept.end()) {
                    return it->second;
                }
            }
            return 0;
        }();
        const std::string at =
            " (" + std::to_string(s.PlayerX) + ", " + std::to_string(s.PlayerY) + ")";
        off_ground(start_line, "the player's start" + at, s.PlayerX, s.PlayerY);
        off_first_screen(start_line, at);
        for (int n = 1; n <= LevelSlots; ++n) {
            const std::int32_t type = s.StoneT[n];
            // At the start the player neither jumps nor stands on a stone.
            if (stone_type_blocks(type, s) && touches_stone(s, n, s.PlayerX, s.PlayerY)) {
                // The types that can be walked across get a note, the other blocking ones a
                // warning, since there the steps are taken back for as long as the player touches
                // the stone.
                const bool low = type == StoneLow || type == StoneHeap;
                add(start_line, low ? Severity::note : Severity::warning,
                    "the player starts" + at + " inside stone " + std::to_string(n) + " (type " +
                        std::to_string(type) + ")" +
                        (low ? ": it may block the first tick's step; then the player stands on it "
                               "and walks across"
                             : ": every step that still touches it is taken back"));
            }
            // Touching is not enough for a wall: the side code has to block at this very position
            // too. An empty slot is ruled out before its tile is tested.
            if (s.WallT[n] != 0 && touches_wall(s, n, s.PlayerX, s.PlayerY) &&
                side_code_blocks(s.WallT[n], wall_corner(s, n), s.PlayerX, s.PlayerY)) {
                add(start_line, Severity::warning,
                    "the player starts" + at + " inside wall " + std::to_string(n) +
                        " (side code " + std::to_string(s.WallT[n]) +
                        "): every step that still touches it there is taken back");
            }
        }
    }

    // The order here shows in the output: findings on the same line keep it through the stable
    // sort in check_level, so those about the start come before those about the slots, and shared
    // tiles come last.
    void run() {
        player_start();
        for (int n = 1; n <= LevelSlots; ++n) {
            stone(n);
            wall(n);
            enemy(n);
        }
        shared_tiles();
    }
};

// ---- the dialogue line ----

// Whether `text` is valid UTF-8 with at least one character past ASCII.
bool is_utf8_beyond_ascii(std::string_view text) {
    bool beyond = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        // Lead bytes of two-byte characters start at C2, since C0 and C1 could only spell ASCII in
        // a longer form. F4 is the last lead byte because Unicode ends at 10FFFF.
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
        } else if (b >= 0x80) {
            // What is left from 0x80 up is a continuation byte without a lead byte, or a value
            // that UTF-8 does not use.
            return false;
        }
        // The last byte of the character must still be inside the text. A lone C3 at the end has i
        // + 1 equal to the size and fails here, before the loop below would read past the end.
        if (i + extra >= text.size() && extra > 0) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            // Continuation bytes have the top bits 10, which the mask C0 leaves as 80.
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        // Plain ASCII ends up false although it is valid UTF-8: its bytes are the same in
        // Windows-1252, so there would be nothing to report.
        beyond = beyond || extra > 0;
        i += extra + 1;
    }
    return beyond;
}

// What the glyphs spell for `bytes` (Windows-1252): a byte without a glyph
// repeats the one before it (the HUD's digit 0 for a first character, shown
// as "0").
std::string drawn_text(std::string_view bytes) {
    // One character comes out for each byte, so the result is as long as the input. As a line feed
    // has no glyph here, "ab", line feed, "cd" gives "abbcd"; several such bytes in a row repeat
    // the same character.
    std::string drawn;
    char last = '0';
    for (char ch : bytes) {
        if (glyph_item(static_cast<std::uint8_t>(ch)) != 0) {
            last = ch;
        }
        drawn += last;
    }
    return drawn;
}

// Control characters are given by number, as quoting them would show just an escape. Others appear
// with their byte, so 0xE4 is "ä" (byte 228).
std::string character_name(unsigned char b) {
    if (b < 32 || b == 127) {
        return "control character " + std::to_string(b);
    }
    return in_quotes(std::string(1, static_cast<char>(b))) + " (byte " + std::to_string(b) + ")";
}

} // namespace

std::vector<Finding> check_level(const TIniFile& ini) {
    std::vector<Finding> findings;
    KeyLines kept;
    // The line check comes first because it fills `kept`. The level is then loaded from the same
    // ini, so the values in `s` and the lines in `kept` belong together when LevelCheck combines
    // them.
    LineCheck{ini, findings, kept}.run();
    GameState s;
    load_level(ini, s);
    LevelCheck{s, kept, findings}.run();
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return findings;
}

std::vector<Finding> check_dialogue_line(const std::optional<std::string>& line) {
    std::vector<Finding> findings;
    if (!line) {
        findings.push_back({0, Severity::error,
                            "there is no dialogue file: start-up reports \"Datei nicht gefunden\" "
                            "and the game shows no dialogue line"});
        return findings;
    }
    std::string_view text = *line;
    if (text.empty()) {
        findings.push_back({1, Severity::note,
                            "the dialogue line is empty: no dialogue box is drawn and the window "
                            "title is empty"});
        return findings;
    }
    if (text.find('\n') != std::string_view::npos) {
        // The count of line feeds plus one is the number of lines that run together: two line
        // feeds join three lines.
        findings.push_back(
            {1, Severity::warning,
             "the line runs on past a line feed: the game ends it only at a carriage return, so " +
                 std::to_string(std::count(text.begin(), text.end(), '\n') + 1) +
                 " lines become one, line feeds drawn as the glyph before them"});
    }
    // The characters meant, as Windows-1252 bytes.
    std::string meant(text);
    if (text.starts_with("\xEF\xBB\xBF")) {
        findings.push_back({1, Severity::warning,
                            "the line starts with a UTF-8 byte-order mark, which the game draws "
                            "as three characters: save the file without it"});
        // The mark has to go before the test below: it is itself a UTF-8 character past ASCII and
        // would make a plain ASCII line count as UTF-8. It stays in `text`, which is what the game
        // draws.
        meant.erase(0, 3);
    }
    if (is_utf8_beyond_ascii(meant)) {
        findings.push_back({1, Severity::warning,
                            "the line is UTF-8, but the game takes every byte as one Windows-1252 "
                            "character: " +
                                in_quotes(utf8_to_cp1252(meant)) + " draws as " +
                                in_quotes(drawn_text(text))});
        // From here on the characters meant are judged, one byte each. Without the conversion the
        // loop would look at the two or three bytes of each special character, and its columns
        // would count bytes instead of characters.
        meant = utf8_to_cp1252(meant);
    }
    std::set<unsigned char> reported;
    for (std::size_t i = 0; i < meant.size(); ++i) {
        const auto b = static_cast<unsigned char>(meant[i]);
        // The insertion stands last so that it happens just for characters that lack a glyph; it
        // fails for one already reported, which limits each to a single finding at its first
        // place. Line feeds are left out because they have their finding above.
        if (glyph_item(b) != 0 || b == '\n' || !reported.insert(b).second) {
            continue;
        }
        findings.push_back({1, Severity::warning,
                            character_name(b) + ", first at column " + std::to_string(i + 1) +
                                ", has no glyph: it repeats the glyph before it" +
                                (i == 0 ? " (as the first character: the HUD's digit 0 in the "
                                          "first frame)"
                                        : "")});
    }
    return findings;
}

std::string finding_text(std::string_view file, const Finding& f) {
    // Indexed by the severity's number, so the order must follow the enumeration: note, warning,
    // error.
    static constexpr const char* Names[] = {"note", "warning", "error"};
    std::string text(file);
    if (f.line > 0) {
        text += ":" + std::to_string(f.line);
    }
    return text + ": " + Names[static_cast<int>(f.severity)] + ": " + f.message;
}

// Warnings and notes do not count, and an empty list gives false.
bool has_errors(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.severity == Severity::error; });
}
