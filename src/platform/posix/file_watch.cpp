// FileWatch with inotify on Linux: one watch per folder on the way to each
// file, through its links to the final target, events for the watched
// names counted as changes, and the way watched afresh after each. A file
// whose folder cannot be watched (not there yet, no inotify, the system's
// watches used up) has its modification time and size compared with those
// last seen too.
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
#include <cstdint>
#include <cstring>
#include <iterator>
#endif

namespace fs = std::filesystem;

namespace {

#if defined(__linux__)
// Links followed on the way to one file at most: the system's own limit.
constexpr int MaxLinks = 40;

constexpr std::uint32_t WatchedEvents =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ATTRIB;
#endif

} // namespace

class FileWatch::State {
  public:
    explicit State(const std::vector<fs::path>& files)
        : files_(absolute(files)), stamps_(watch(files_)) {}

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
        if (fd_ >= 0 && events_for_names()) {
            // A folder on the way may be new, or a link may point elsewhere
            // now: the way is watched afresh.
            for (const fs::path& f : files_) {
                watch_way(f);
            }
            any = true;
        }
#endif
        return any;
    }

  private:
    // The files named from the current folder as it is now, so that they
    // are watched there also once it is gone.
    static std::vector<fs::path> absolute(const std::vector<fs::path>& files) {
        std::vector<fs::path> named;
        for (const fs::path& f : files) {
            std::error_code ec;
            const fs::path a = fs::absolute(f, ec);
            named.push_back(ec ? f : a.lexically_normal());
        }
        return named;
    }

    // Watches the way to each file; returns the files no watch covers.
    std::vector<fs::path> watch(const std::vector<fs::path>& files) {
#if defined(__linux__)
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0) {
            return files;
        }
        std::vector<fs::path> unwatched;
        for (const fs::path& f : files) {
            if (!watch_way(f)) {
                unwatched.push_back(f);
            }
        }
        return unwatched;
#else
        return files;
#endif
    }

#if defined(__linux__)
    // Watches each step on the way to `file`: every name of its path in the
    // folder that holds it, and where a name is a link, every name on the
    // way to what it points at, to the final target. So an edit, a rename
    // or a swapped folder at any step is seen. False when the folder that
    // holds the file itself cannot be watched.
    bool watch_way(const fs::path& file) {
        std::error_code ec;
        std::vector<fs::path> ways{file};
        bool own_folder = false;
        for (int links = 0; !ways.empty();) {
            const fs::path way = std::move(ways.back());
            ways.pop_back();
            const fs::path steps = way.relative_path();
            fs::path folder = way.root_path();
            for (auto step = steps.begin(); step != steps.end(); ++step) {
                const bool last = std::next(step) == steps.end();
                const bool watched = watch_name(folder, step->string());
                own_folder = own_folder || (last && watched && links == 0);
                const fs::path here = folder / *step;
                if (fs::is_symlink(here, ec) && links < MaxLinks) {
                    ++links;
                    const fs::path target = fs::read_symlink(here, ec);
                    fs::path next = target.is_absolute() ? target : folder / target;
                    for (auto rest = std::next(step); rest != steps.end(); ++rest) {
                        next /= *rest;
                    }
                    ways.push_back(next.lexically_normal());
                    break;
                }
                folder = here;
            }
        }
        return own_folder;
    }

    // Watches `folder` for `name`; false when the folder cannot be watched.
    bool watch_name(const fs::path& folder, const std::string& name) {
        // The same folder gives the same watch.
        const int wd = inotify_add_watch(fd_, folder.c_str(), WatchedEvents);
        if (wd < 0) {
            return false;
        }
        names_[wd].insert(name);
        return true;
    }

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
                if ((event.mask & IN_IGNORED) != 0) {
                    // The folder is gone: its watch with it.
                    names_.erase(event.wd);
                } else if (event.len > 0 && name_at + event.len <= static_cast<std::size_t>(n)) {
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
    std::vector<fs::path> files_;
    FileStamps stamps_;
};

FileWatch::FileWatch(const std::vector<fs::path>& files) : state_(std::make_unique<State>(files)) {}

FileWatch::~FileWatch() = default;

bool FileWatch::changed() {
    return state_->changed();
}
