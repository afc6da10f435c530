// The folder that holds the running program, for finding files installed
// beside it.
#pragma once

#include <filesystem>
#include <optional>

// The folder of the program file with every link resolved, read from
// /proc/self/exe; nothing where the system has no such file.
std::optional<std::filesystem::path> executable_folder();
