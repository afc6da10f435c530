// The folder that holds the running program, for finding files installed
// beside it, and where an installed game keeps its data from there.
#pragma once

#include <filesystem>
#include <optional>

// The folder of the program file with every link resolved, read from
// /proc/self/exe (on Windows, the module's file name); nothing where the
// system has no such file.
std::optional<std::filesystem::path> executable_folder();

// The installed data folder of a program in `program_folder`:
// ../share/towngame on Linux, the program's own folder on Windows (as the
// original kept its pics and data beside the exe).
std::filesystem::path installed_data_folder(const std::filesystem::path& program_folder);
