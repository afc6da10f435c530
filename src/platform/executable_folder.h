// The folder that holds the running program, for finding files installed
// beside it.
#pragma once

#include <filesystem>
#include <optional>

// Nothing when the system cannot say.
std::optional<std::filesystem::path> executable_folder();
