// The line end of a text file the game makes new: CRLF on Windows, where
// the system's own editors expect it, LF elsewhere. A file that is there
// keeps its own.
#pragma once

#include <string_view>

#ifdef _WIN32
constexpr std::string_view NativeLineEnd = "\r\n";
#else
constexpr std::string_view NativeLineEnd = "\n";
#endif
