// Changes to files told by their modification time and size, compared with
// those last seen: how a file watch works where the system gives no events.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

class FileStamps {
  public:
    // Notes the time and size of each of `files` (missing ones too: their
    // creation is a change).
    explicit FileStamps(std::vector<std::filesystem::path> files);

    // Whether any file's time or size changed since the last look.
    bool changed();

  private:
    using Stamp = std::optional<std::pair<std::filesystem::file_time_type, std::uintmax_t>>;
    static Stamp stamp(const std::filesystem::path& file);

    std::vector<std::filesystem::path> files_;
    std::vector<Stamp> stamps_;
};
