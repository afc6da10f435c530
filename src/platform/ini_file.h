// TIniFile: reading integers from an initialization file, modelled on the
// Windows profile functions. The file is read and indexed once, when the
// object is made.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

// Initialization files above this size are read as empty: a hundred times
// what a level with every slot filled and commented needs.
constexpr std::uintmax_t MaxIniFileBytes = std::uintmax_t{1} << 20;

class TIniFile {
  public:
    // `game_path` as the game writes it (backslashes, Windows-1252, relative
    // to the current directory). A missing or unreadable file reads as empty,
    // and so does one that is no ordinary file or is above MaxIniFileBytes.
    // Only the sections named in `sections` are kept; the others read as
    // absent.
    TIniFile(const std::string& game_path, std::initializer_list<std::string_view> sections);

    // Why a file that is there was read as empty because it is no ordinary
    // file or too large; empty otherwise.
    const std::string& refusal() const { return refusal_; }

    // The value of `key` in `section` (names compared without regard to
    // case): a decimal integer with optional sign within the 32-bit range, or
    // one to eight hexadecimal digits after "$", "0x" or "0X" taken as a
    // 32-bit pattern. Anything else, and an absent key, gives `default_value`.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t default_value) const;

  private:
    // Upper-cased section name -> upper-cased key -> value, first occurrence
    // of each.
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> sections_;
    std::string refusal_;
};
