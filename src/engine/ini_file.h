// TIniFile: reading integers from an initialization file, modelled on the
// Windows profile functions. The file is read and indexed once, when the
// object is made; what the reader made of each line can be asked, for the
// level checker.
#pragma once

#include "platform/file_lookup.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One line of the file and what the reader made of it.
struct IniLine {
    enum class Kind { Blank, Comment, Section, Key, Other };

    // Counted from 1.
    int number = 0;
    Kind kind = Kind::Other;
    // The line as written, without its line end.
    std::string text;
    // Section: its name; Key: the key. Trimmed, as written.
    std::string name;
    // Key: the value as written, trimmed (quotes kept).
    std::string value;
    // Key: the line of the section header it stands under; 0 before any.
    int section_line = 0;
    // Whether the reader keeps it: the first header of a section it keeps,
    // or a key under such a header that is the first of its name there.
    bool kept = false;
    // For a header or key that is not kept because an earlier one of the
    // same name is: that one's line. 0 otherwise.
    int earlier_line = 0;
};

// The profile functions' blanks, trimmed from both ends of names and
// values: space, tab, vertical tab and form feed. A line feed or carriage
// return ends the line instead.
inline constexpr std::string_view IniBlanks = " \t\v\f";

// Initialization files above this size are read as empty: a hundred times
// what a level with every slot filled and commented needs.
constexpr std::uintmax_t MaxIniFileBytes = std::uintmax_t{1} << 20;

class TIniFile {
  public:
    // A game path as the game writes it (backslashes, Windows-1252, relative
    // to the current directory), or a file the user gave. A missing or
    // unreadable file reads as empty, and so does one that is no ordinary
    // file or is above MaxIniFileBytes. Only the sections named in
    // `sections` are kept; the others read as absent.
    TIniFile(const GameFile& file, std::initializer_list<std::string_view> sections);

    // Why a file that is there was read as empty because it is no ordinary
    // file or too large; empty otherwise.
    const std::string& refusal() const { return refusal_; }

    // The value of `key` in `section` (names compared without regard to
    // case): a decimal integer with optional sign within the 32-bit range, or
    // one to eight hexadecimal digits after "$", "0x" or "0X" taken as a
    // 32-bit pattern. Anything else, and an absent key, gives `default_value`.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t default_value) const;

    // The value rule alone: what ReadInteger gives for a value written as
    // `text` (trimmed, quotes still on); nothing when it is no such number
    // and the default is given instead.
    static std::optional<std::int32_t> integer_value(std::string_view text);
    // A value as the value rule takes it: without its quotes when it is in
    // matching single or double quotes, as written otherwise.
    static std::string_view unquoted(std::string_view text);
    // The digits of an (unquoted) value written as hexadecimal, after its
    // "$", "0x" or "0X"; nothing for a value without one of those.
    static std::optional<std::string_view> hex_digits(std::string_view text);

    // Whether the file was found and read (not refused).
    bool found() const { return found_; }
    // Every line of the file in order.
    const std::vector<IniLine>& lines() const { return lines_; }

  private:
    // Upper-cased section name -> upper-cased key -> value, first occurrence
    // of each.
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> sections_;
    bool found_ = false;
    std::string refusal_;
    std::vector<IniLine> lines_;
};
