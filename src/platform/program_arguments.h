// The program's command-line arguments as UTF-8 text. On Linux they are the
// bytes main() is given; on Windows those are in the ANSI code page, so the
// arguments are taken from the UTF-16 command line instead.
#pragma once

#include <string>
#include <vector>

// The arguments after the program's name.
std::vector<std::string> program_arguments(int argc, char** argv);
