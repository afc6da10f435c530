// The title handed to the window system: the form's caption, cut to a length
// every window system takes. The caption itself (and the state lines that
// carry it) stays whole; only what the title bar shows is shortened.
#pragma once

#include <cstddef>
#include <string>

// Titles longer than this many bytes are cut; X refuses a property past its
// request size (megabytes), and no title bar shows more than a line.
inline constexpr std::size_t MaxTitleBytes = 256;

// `caption_utf8` when it fits; otherwise its first whole UTF-8 characters
// within MaxTitleBytes - 3 bytes, followed by "...".
std::string window_title(const std::string& caption_utf8);
