// Dialogue findings: line feeds, a byte-order mark, UTF-8 where Windows-1252
// is read, and characters the glyph table has no entry for.
#include "level_tools/dialogue_check.h"

#include "base/cp1252.h"
#include "base/platform_error.h"
#include "base/utf8_check.h"
#include "engine/text_file.h"
#include "render/glyph_table.h"

#include <algorithm>
#include <set>

namespace {

// The text-file layer's message for a file that is not there.
constexpr const char* MissingFile = "Datei nicht gefunden";

// Whether `text` is valid UTF-8 with at least one character past ASCII.
bool is_utf8_beyond_ascii(std::string_view text) {
    return first_non_utf8(text) == std::string_view::npos &&
           std::any_of(text.begin(), text.end(),
                       [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
}

// What the glyphs spell for `bytes` (Windows-1252): a byte without a glyph
// repeats the one before it (the HUD's digit 0 for a first character, shown
// as "0").
std::string drawn_text(std::string_view bytes) {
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

// A control character has no visible shape to quote, so it is named by number alone; any other
// byte is shown as its character and its number.
std::string character_name(unsigned char b) {
    if (b < 32 || b == 127) {
        return "control character " + std::to_string(b);
    }
    return in_quotes(std::string(1, static_cast<char>(b))) + " (byte " + std::to_string(b) + ")";
}

} // namespace

std::vector<Finding> check_dialogue_file(const GameFile& file) {
    try {
        return check_dialogue_line(read_first_line(file));
    } catch (const PlatformError& e) {
        const std::string message = e.what();
        return {{0, Severity::error,
                 (message == MissingFile ? "there is no dialogue file"
                                         : "the dialogue file cannot be read") +
                     std::string(": start-up reports \"") + message +
                     "\" and the game shows no dialogue line"}};
    }
}

std::vector<Finding> check_dialogue_line(std::string_view text) {
    std::vector<Finding> findings;
    if (text.empty()) {
        findings.push_back({1, Severity::note,
                            "the dialogue line is empty: no dialogue box is drawn and the window "
                            "title is empty"});
        return findings;
    }
    if (text.find('\n') != std::string_view::npos) {
        // One more than the line feeds: "a\nb\nc" holds two and is reported as 3 lines.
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
        // Without this the mark alone would make a plain ASCII line count as UTF-8 below, and the
        // columns would be counted from the mark.
        meant.erase(0, 3);
    }
    if (is_utf8_beyond_ascii(meant)) {
        findings.push_back({1, Severity::warning,
                            "the line is UTF-8, but the game takes every byte as one Windows-1252 "
                            "character: " +
                                in_quotes(utf8_to_cp1252(meant)) + " draws as " +
                                in_quotes(drawn_text(text))});
        // From here one byte is one intended character, so a UTF-8 "ü" (0xC3 0xBC) is looked up
        // once as 0xFC, not as two bytes, and columns count characters. The finding above had to
        // draw the untouched `text`, mark included, to show what the game shows.
        meant = utf8_to_cp1252(meant);
    }
    std::set<unsigned char> reported;
    for (std::size_t i = 0; i < meant.size(); ++i) {
        const auto b = static_cast<unsigned char>(meant[i]);
        // The insert stands last, so only bytes without a glyph enter the set; it fails for a byte
        // already there, which leaves one finding for each, at its first column. Line feeds have
        // had their own finding.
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
