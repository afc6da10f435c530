// Watching files for changes on disk, for the window's live reload: with
// inotify where the system has it, on the files' folders, so that a save
// that writes a new file and renames it over the old one is seen too;
// elsewhere by comparing each file's time and size when asked.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

class FileWatch {
  public:
    // Watches `files` (missing ones too: their creation is a change).
    explicit FileWatch(const std::vector<std::filesystem::path>& files);
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // Whether any of the files changed since the watch began or since the
    // last call that said so. Never blocks.
    bool changed();

  private:
    class State;
    std::unique_ptr<State> state_;
};
