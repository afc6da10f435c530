// A fresh folder under the system's temporary folder for one test, removed
// afterwards, with files written by the game's path names; and a scope that
// makes a folder the current directory.
#pragma once

#include "platform/file_lookup.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace test_files {

class TempFolder {
  public:
    // A name no other folder has: made, not found (create_directory says
    // whether it made it), so two tests never share one.
    TempFolder() {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        std::random_device seed;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path p = base / ("towngame-" + std::to_string(seed()));
            std::error_code ec;
            if (std::filesystem::create_directory(p, ec)) {
                path_ = p;
                return;
            }
            if (ec) {
                throw std::runtime_error("cannot make a temporary folder in " + base.string() +
                                         ": " + ec.message());
            }
        }
        throw std::runtime_error("cannot make a temporary folder in " + base.string() +
                                 ": every name tried is taken");
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // The file-system path of a game path: '\' becomes '/', the Windows-1252
    // bytes become UTF-8.
    std::filesystem::path disk_path(std::string_view game_path) const {
        return exact_game_path(game_path, path_);
    }

    // Writes the bytes under the game path, making its folders.
    void write(std::string_view game_path, std::string_view bytes) const {
        const std::filesystem::path p = disk_path(game_path);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + p.string());
        }
    }

  private:
    std::filesystem::path path_;
};

// Copies the repository's pics/ and data/ into `folder`, for tests that run
// the game on its own files and then change or damage some.
inline void copy_game_files(const std::filesystem::path& folder) {
    for (const char* name : {"pics", "data"}) {
        std::filesystem::copy(std::filesystem::path(TOWNGAME_SOURCE_DIR) / name, folder / name,
                              std::filesystem::copy_options::recursive);
    }
}

class CurrentDirectory {
  public:
    explicit CurrentDirectory(const std::filesystem::path& p)
        : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(p);
    }
    ~CurrentDirectory() {
        std::error_code ec;
        std::filesystem::current_path(saved_, ec);
    }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

  private:
    std::filesystem::path saved_;
};

} // namespace test_files
