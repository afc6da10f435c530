// The one trim and the one case fold of the game's text readers. Both work
// on bytes: case folding touches ASCII letters only, as key names and
// setting values are ASCII.
#pragma once

#include <string>
#include <string_view>

// The C locale's white space: space, tab, line feed, vertical tab, form
// feed and carriage return.
inline constexpr std::string_view Whitespace = " \t\n\v\f\r";

// `text` without the characters of `blanks` at either end.
std::string_view trim(std::string_view text, std::string_view blanks = Whitespace);

// ASCII letters in lower case, every other byte as it is.
std::string fold_case(std::string_view text);
// Whether `a` and `b` are the same text ignoring the case of ASCII letters.
bool same_folded(std::string_view a, std::string_view b);
// Whether `text` begins with `prefix`, ignoring the case of ASCII letters.
bool starts_with_folded(std::string_view text, std::string_view prefix);
