// Test support: text split into its lines, as the state dumps and program
// output are read back.
#pragma once

#include <sstream>
#include <string>
#include <vector>

// The lines of `text`, without their line ends; no empty last line after a
// final line end.
inline std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        out.push_back(l);
    }
    return out;
}
