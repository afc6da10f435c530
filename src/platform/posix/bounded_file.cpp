// Bounded reads through the opened file's own status.
#include "platform/bounded_file.h"

#include "platform/bounded_chunks.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file is opened once, and its type, its size and its bytes are all taken from that
// descriptor, so a rename of the path in between cannot mix two files. read_bounded_file refuses
// what the limits rule out, then lets read_in_chunks pull the bytes through a lambda around
// read(). Descriptor closes the file on every return.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

} // namespace

std::string os_error_text(int os_error) {
    return std::strerror(os_error);
}

FileRead read_bounded_file(const std::filesystem::path& path, const ReadLimits& limits) {
    // Non-blocking, so that opening a FIFO with no writer does not hang; the
    // flag is dropped again for the streams that are read.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        const int e = errno;
        return FileRead::failed(
            e == ENOENT ? FileRead::Outcome::Missing : FileRead::Outcome::Unopenable, e);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        return FileRead::failed(FileRead::Outcome::ReadFailed, errno);
    }
    // Opening a folder read-only succeeds, so there is no errno to pass on and EISDIR is given by
    // hand.
    if (S_ISDIR(st.st_mode)) {
        return FileRead::failed(FileRead::Outcome::Folder, EISDIR);
    }
    const bool stream = S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode);
    if (!S_ISREG(st.st_mode) && !(stream && limits.streams_allowed)) {
        return FileRead::failed(FileRead::Outcome::NotAFile);
    }
    // With a cap of 100, a file of 101 bytes is refused unread and one of 100 goes on. When
    // stop_bytes is set, size alone refuses nothing.
    if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > limits.cap &&
        limits.stop_bytes.empty()) {
        return FileRead::too_large(limits.cap);
    }
    // Left non-blocking, a FIFO whose writer is merely slow would fail with EAGAIN.
    if (stream) {
        ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    }
    return read_in_chunks(limits, [&fd](char* into, std::size_t room) {
        for (;;) {
            const ssize_t got = ::read(fd.get(), into, room);
            if (got >= 0) {
                return ChunkRead{static_cast<std::size_t>(got)};
            }
            // A signal that interrupts the read is no failure, so the read is repeated.
            if (errno != EINTR) {
                return ChunkRead{0, errno};
            }
        }
    });
}
