// The run-time library's text files, as far as the game uses them: open a
// file for reading and read its first line.
#pragma once

#include "platform/file_lookup.h"

#include <cstdint>
#include <string>

// A first line longer than this cannot be read.
constexpr std::uintmax_t MaxFirstLineBytes = std::uintmax_t{128} << 20;

// The first line of `file` (a game path: backslashes, Windows-1252, relative
// to the current directory; or a file the user gave): its bytes up to the
// first carriage
// return or byte 26, or the end of the file; a line feed is an ordinary
// character. Little after the line's end is read. Throws PlatformError
// "Datei nicht gefunden" when there is no such file, and a message naming
// the file when it cannot be opened or read, is no ordinary file, or its
// first line is longer than MaxFirstLineBytes.
std::string read_first_line(const GameFile& file);
