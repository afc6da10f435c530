// TIniFile: reading integers from an initialization file, modelled on the
// Windows profile functions. The file is read and indexed once, when the
// object is made.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class TIniFile {
  public:
    // `game_path` as the game writes it (backslashes, Windows-1252, relative
    // to the current directory). A missing or unreadable file reads as empty.
    explicit TIniFile(const std::string& game_path);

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
};
