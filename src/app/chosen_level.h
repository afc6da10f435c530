// What the overlay says of a level the player chose (named, dropped or
// picked in the menu): its first errors, as the level checker finds them.
// A level without errors, the game's own town among them, says nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// The overlay shows no more of a level's errors than this.
constexpr std::size_t MostShownErrors = 2;

// The first errors of `file` in the compiler convention, and a line saying
// how many more there are and how to see them; none without errors.
std::vector<std::string> chosen_level_lines(const std::filesystem::path& file);

// The overlay's lines hold about this many characters of its font across
// the picture.
constexpr std::size_t OverlayColumns = 100;

// `lines` broken between words to at most `columns` bytes each (a word
// longer than that on a line of its own), the rest of a line indented.
std::vector<std::string> overlay_wrapped(const std::vector<std::string>& lines,
                                         std::size_t columns = OverlayColumns);
