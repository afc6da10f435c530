// The output files' system calls on POSIX: descriptors opened without
// waiting on a FIFO, temporary files made by mkostemp with the mode a new
// file gets, files told apart by device and inode, and a rewrite's lock an
// flock on the file's folder.
#include "platform/output_primitives.h"

#include "platform/bounded_file.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Follows links, so a link whose target is gone has no status, the same as a path that is not
// there.
std::optional<struct stat> status_of(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return st;
}

int fd_of(const SystemFile& file) {
    return static_cast<int>(file.native());
}

} // namespace

// Asks the open descriptor rather than a path, so the answer holds for the file really opened even
// if its name has since been given to another.
bool SystemFile::is_ordinary() const {
    struct stat st {};
    return ::fstat(fd_of(*this), &st) == 0 && S_ISREG(st.st_mode);
}

// Returns 0 or the errno of the failure. One call may take only part of the data: if 4 of 10 bytes
// are accepted, the loop goes on with the remaining 6.
int SystemFile::write(std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd_of(*this), data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Cuts the file at the current offset, which is where the writing stopped: 10 bytes written over a
// file of 25 leave a file of 10.
int SystemFile::end_here() {
    const off_t end = ::lseek(fd_of(*this), 0, SEEK_CUR);
    return end < 0 || ::ftruncate(fd_of(*this), end) != 0 ? errno : 0;
}

int SystemFile::close() noexcept {
    // Both members are cleared before the call, so a second close does nothing and returns 0, and
    // a descriptor that is not owned is let go but stays open.
    const bool owned = std::exchange(owned_, false);
    const int fd = static_cast<int>(std::exchange(native_, -1));
    return owned && fd >= 0 && ::close(fd) != 0 ? errno : 0;
}

FileKind file_kind(const fs::path& path) {
    const std::optional<struct stat> st = status_of(path);
    if (!st) {
        return FileKind::Missing;
    }
    return S_ISREG(st->st_mode) ? FileKind::Ordinary : FileKind::Other;
}

OrdinaryFile ordinary_file(const fs::path& path) {
    OrdinaryFile file;
    if (const std::optional<struct stat> st = status_of(path)) {
        // Root may write any file: a file nobody may write is left alone all
        // the same.
        file.read_only = ::access(path.c_str(), W_OK) != 0 || (st->st_mode & 0222) == 0;
        file.links = static_cast<std::uint32_t>(st->st_nlink);
        // Keeps the permission bits with setuid, setgid and sticky, and drops the file type, so
        // that the value can go to fchmod as it is.
        file.mode = st->st_mode & 07777;
    }
    return file;
}

OpenedFile open_for_writing(const fs::path& path, Opening how) {
    // The last case neither creates nor empties the file, so its old bytes stay until they are
    // written over; a link at the end of the path fails there instead of being followed.
    const int flags = how == Opening::Create     ? O_CREAT | O_TRUNC
                      : how == Opening::Existing ? O_TRUNC
                                                 : O_NOFOLLOW;
    // Without waiting: a FIFO that no program reads fails at once with
    // ENXIO, and is written as a stream once opened.
    const int fd = ::open(path.c_str(), flags | O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) {
        return {{}, errno};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return {SystemFile(fd, true), 0};
}

OpenedFile standard_output() {
    return {SystemFile(STDOUT_FILENO, false), 0};
}

// The file is made in the folder of `path`, so that the later rename stays within one file system
// and replaces the target in one step. For "saves/a.txt" the name starts with
// "saves/.a.txt.towngame-".
TemporaryFile create_temporary(const fs::path& path, std::optional<std::uint32_t> mode) {
    std::string name = ".";
    name += path.filename().string();
    name += ".towngame-XXXXXX";
    // A string of its own because mkostemp writes the chosen letters over the X's; afterwards it
    // holds the real name.
    std::string pattern = (path.parent_path() / name).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        return {{}, {}, errno};
    }
    TemporaryFile temporary{SystemFile(fd, true), pattern, 0};
    if (!mode) {
        // The umask can only be read by setting it, so it is put back at once. mkostemp gives
        // 0600; with a mask of 022 the file ends up 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    } else if (::fchmod(fd, static_cast<mode_t>(*mode)) != 0) {
        // Kept first, since closing and unlinking may change errno.
        const int error = errno;
        temporary.file.close();
        remove_file(temporary.name);
        return {{}, {}, error};
    }
    return temporary;
}

int put_in_place(SystemFile file, const fs::path& temporary, const fs::path& path) {
    // Closed before the rename, so that an error reported only at closing leaves the old file in
    // place. On failure the temporary file is not removed here.
    if (const int error = file.close(); error != 0) {
        return error;
    }
    return ::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
}

void remove_file(const fs::path& path) {
    ::unlink(path.c_str());
}

std::string open_failure_reason(const fs::path& path, int error) {
    // Devices can give ENXIO too, so the path is looked at again before a FIFO is blamed.
    if (error == ENXIO) {
        if (const std::optional<struct stat> st = status_of(path); st && S_ISFIFO(st->st_mode)) {
            return "it is a FIFO that no program reads";
        }
    }
    return os_error_text(error);
}

const int UnsaidWriteError = EIO;

std::optional<FileIdentity> identity_of(const fs::path& path) {
    const std::optional<struct stat> st = status_of(path);
    if (!st) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(st->st_dev),
                        static_cast<std::uint64_t>(st->st_ino)};
}

fs::path as_compared(const fs::path& canonical) {
    return canonical;
}

const bool CaseSensitiveNames = true;

std::string reserved_device(const fs::path& /*path*/) {
    return {};
}

FinalPath final_path(const fs::path& given) {
    fs::path path = given;
    // As many links as the system's own lookup follows before ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // A path that is not there ends the search without an error, so a new file can be made
        // where a link points.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return {path, 0};
        }
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) {
            return {path, ec.value()};
        }
        // A relative target counts from the link's own folder: "a/b" pointing to "../c" becomes
        // "a/../c".
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return {path, ELOOP};
}

SaveLock::SaveLock(const fs::path& file, std::chrono::milliseconds patience) {
    // The folder is locked, not the file, because a rename puts a new inode under the file's name
    // and a lock on the old one would no longer keep others out.
    const fs::path folder = file.parent_path();
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    native_ = fd;
    if (fd < 0) {
        return;
    }
    // Asked for every few milliseconds until the patience is spent.
    constexpr std::chrono::milliseconds Step{5};
    // The steps are counted, not the clock: a patience of 12 ms tries at 0, 5, 10 and 15 and then
    // gives up, and a patience of 0 tries once.
    for (std::chrono::milliseconds waited{0};; waited += Step) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return;
        }
        // Any other error, such as a file system without flock, ends the wait without the lock and
        // without marking it busy.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return;
        }
        if (waited >= patience) {
            break;
        }
        const timespec step{
            0,
            static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(Step).count())};
        ::nanosleep(&step, nullptr);
    }
    busy_ = true;
    ::close(fd);
    native_ = -1;
}

SaveLock::~SaveLock() {
    if (native_ >= 0) {
        ::close(static_cast<int>(native_));
    }
}
