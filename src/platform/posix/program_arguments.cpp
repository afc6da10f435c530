// The arguments as main() is given them.
#include "platform/program_arguments.h"

std::vector<std::string> program_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}
