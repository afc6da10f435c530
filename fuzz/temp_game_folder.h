// A fresh folder with a data subfolder, made once per fuzzer process and made
// the current directory, where each input is written as a run-time file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

inline void enter_temp_game_folder(const char* name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      (std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "data");
    std::filesystem::current_path(dir);
}

// Writes `size` bytes to `path` (relative to the current directory).
inline void write_input_file(const char* path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path);
        std::abort();
    }
}
