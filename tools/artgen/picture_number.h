// Checking the number that picks one variant of a drawing (a pose, a frame,
// a tile piece), so every drawing refuses a wrong one the same way.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace artgen {

// Throws std::invalid_argument "artgen: no <what> <n>" unless n is 1 to last.
inline void check_picture_number(int n, int last, std::string_view what) {
    if (n < 1 || n > last) {
        throw std::invalid_argument("artgen: no " + std::string(what) + " " + std::to_string(n));
    }
}

} // namespace artgen
