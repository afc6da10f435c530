// Where text stops being UTF-8, strictly: no overlong forms, no surrogates,
// nothing past U+10FFFF, no sequence cut off.
#pragma once

#include <cstddef>
#include <string_view>

// The offset of the first byte of `text` that starts no valid UTF-8
// character, or std::string_view::npos when all of it is UTF-8.
std::size_t first_non_utf8(std::string_view text);
