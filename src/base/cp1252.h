// Windows-1252 <-> UTF-8: the game's text is Windows-1252 bytes; SDL, the
// terminal and the file system speak UTF-8.
#pragma once

#include <string>
#include <string_view>

std::string cp1252_to_utf8(std::string_view text);
// Characters without a Windows-1252 byte become '?'; invalid UTF-8 bytes too.
std::string utf8_to_cp1252(std::string_view text);
// Windows-1252 text in upper case, the way the file system and the profile
// functions compare names (ASCII letters and the accented letters that have
// an upper-case form in the code page).
std::string cp1252_upper(std::string_view text);
