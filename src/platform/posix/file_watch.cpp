// FileWatch with inotify on Linux: one watch per folder, events for the
// watched names counted as changes. A file whose folder cannot be watched
// (not there yet, no inotify, the system's watches used up) has its
// modification time and size compared with those last seen.
#include "platform/file_watch.h"

#include "platform/file_stamps.h"

#include <map>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#if defined(__linux__)
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>
#endif

namespace fs = std::filesystem;

namespace {

#if defined(__linux__)
// A file's folder and its name there, the path made absolute.
std::pair<fs::path, std::string> folder_and_name(const fs::path& file) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec).lexically_normal();
    return {absolute.parent_path(), absolute.filename().string()};
}
#endif

} // namespace

class FileWatch::State {
  public:
    explicit State(const std::vector<fs::path>& files) : stamps_(watch(files)) {}

    ~State() {
#if defined(__linux__)
        if (fd_ >= 0) {
            close(fd_);
        }
#endif
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    bool changed() {
        bool any = stamps_.changed();
#if defined(__linux__)
        if (fd_ >= 0) {
            any = events_for_names() || any;
        }
#endif
        return any;
    }

  private:
    // Watches each file's folder; returns the files no watch covers.
    std::vector<fs::path> watch(const std::vector<fs::path>& files) {
#if defined(__linux__)
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0) {
            return files;
        }
        std::vector<fs::path> unwatched;
        for (const fs::path& f : files) {
            const auto [folder, name] = folder_and_name(f);
            // The same folder gives the same watch.
            const int wd =
                inotify_add_watch(fd_, folder.c_str(),
                                  IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_ATTRIB);
            if (wd >= 0) {
                names_[wd].insert(name);
            } else {
                unwatched.push_back(f);
            }
        }
        return unwatched;
#else
        return files;
#endif
    }

#if defined(__linux__)
    // Reads every event queued; true when one is about a watched name.
    bool events_for_names() {
        bool any = false;
        alignas(inotify_event) std::array<char, 4096> buffer{};
        for (;;) {
            const ssize_t n = read(fd_, buffer.data(), buffer.size());
            if (n <= 0) {
                return any;
            }
            for (std::size_t at = 0; at + sizeof(inotify_event) <= static_cast<std::size_t>(n);) {
                inotify_event event{};
                std::memcpy(&event, buffer.data() + at, sizeof event);
                const std::size_t name_at = at + sizeof(inotify_event);
                if (event.len > 0 && name_at + event.len <= static_cast<std::size_t>(n)) {
                    const std::string name(buffer.data() + name_at,
                                           strnlen(buffer.data() + name_at, event.len));
                    const auto folder = names_.find(event.wd);
                    any = any || (folder != names_.end() && folder->second.count(name) > 0);
                }
                at = name_at + event.len;
            }
        }
    }

    int fd_ = -1;
    // The watched names in each watched folder.
    std::map<int, std::set<std::string>> names_;
#endif
    FileStamps stamps_;
};

FileWatch::FileWatch(const std::vector<fs::path>& files) : state_(std::make_unique<State>(files)) {}

FileWatch::~FileWatch() = default;

bool FileWatch::changed() {
    return state_->changed();
}
