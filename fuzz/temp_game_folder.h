// A fresh folder with a data subfolder, made once per fuzzer process and made
// the current directory, where each input is written as a run-time file;
// removed again when the process exits.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

inline std::filesystem::path& temp_game_folder() {
    static std::filesystem::path dir;
    return dir;
}

inline void enter_temp_game_folder(const char* name) {
    std::filesystem::path& dir = temp_game_folder();
    dir = std::filesystem::temp_directory_path() /
          (std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "data");
    std::filesystem::current_path(dir);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(temp_game_folder(), ec);
    });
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
