// Changes to files by their modification time and size.
#include "platform/file_stamps.h"

#include <system_error>

namespace fs = std::filesystem;

// Pairs files_[i] with stamps_[i]: the constructor takes the baseline, and changed() replaces each
// stamp that differs, so one change is reported by one call only.
FileStamps::FileStamps(std::vector<fs::path> files) : files_(std::move(files)) {
    for (const fs::path& f : files_) {
        stamps_.push_back(stamp(f));
    }
}

bool FileStamps::changed() {
    bool any = false;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        Stamp now = stamp(files_[i]);
        if (now != stamps_[i]) {
            stamps_[i] = std::move(now);
            any = true;
        }
    }
    return any;
}

FileStamps::Stamp FileStamps::stamp(const fs::path& file) {
    std::error_code ec;
    const fs::file_time_type time = fs::last_write_time(file, ec);
    if (ec) {
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    // A size that cannot be read, as when the file goes after its time was read, counts as 0; only
    // a failed time makes the stamp empty.
    return std::pair{time, ec ? 0 : size};
}
