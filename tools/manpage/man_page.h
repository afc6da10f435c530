// The towngame(6) manual page in roff, built from the option table so that
// the page and the parser cannot drift apart; dist/towngame.6 is its output.
#pragma once

#include <string>

// The page's date: that of the release, the newest entry of dist/changelog
// (a test holds the two together).
inline constexpr const char* ReleaseDate = "2026-12-22";

std::string man_page();
