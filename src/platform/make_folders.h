// Making the folders an output goes into, with the system's own reason when
// one cannot be made (on Windows a missing drive says so, where the C++
// library's error numbers would call it a name too long).
#pragma once

#include <filesystem>
#include <string>

// Makes the folder `path` and those above it that are missing; the
// system's reason why it could not (on Windows also that a part of it is a
// device's name, AUX or COM1), or empty when the folder is there.
std::string make_folders(const std::filesystem::path& path);
