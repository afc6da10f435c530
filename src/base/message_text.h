// Outside text quoted in a message: control bytes escaped, so that no input
// can drive the terminal, and long text shortened.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Quoted texts keep at most this many bytes of the original.
constexpr std::size_t MaxQuotedBytes = 80;
// Paths in messages keep at most this many bytes.
constexpr std::size_t MaxPathBytes = 1024;

// `text` in double quotes: control bytes (below 0x20, 0x7F, and any byte
// from 0x80 up that is not part of a well-formed UTF-8 character from U+00A0
// up) as \xNN, a backslash as \\, and past MaxQuotedBytes cut off with
// "...".
std::string quoted_for_message(std::string_view text);
// A path from outside (a file the player's files name, a folder of the
// environment) as a message shows it: its control bytes escaped as
// quoted_for_message does, unquoted, a backslash as it is, and past MaxPathBytes cut off with
// "...".
std::string path_for_message(std::string_view path);
