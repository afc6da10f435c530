// Text at the Windows API's edge: UTF-16 to and from UTF-8, and a system
// error code as the system words it.
#pragma once

#include <string>
#include <string_view>

std::wstring utf8_to_wide(std::string_view utf8);
std::string wide_to_utf8(std::wstring_view wide);
// How much of `utf8` ends on a whole character: all of it, less the first
// bytes of a character whose last ones are still to come.
std::size_t whole_utf8_length(std::string_view utf8);
// "Access is denied" for ERROR_ACCESS_DENIED, without the trailing full
// stop and line break; "error 1234" where the system has no words.
std::string system_reason(unsigned long error);
