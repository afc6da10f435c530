// Output files through the system's own calls, so that every failure is
// seen with its reason.
#include "platform/output_files.h"

#include "base/message_text.h"
#include "base/text_rules.h"
#include "platform/block_buffer.h"
#include "platform/bounded_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::string cannot_write(const std::string& what, const fs::path& path, int os_error) {
    const std::string name = path == "-" ? "standard output" : path_for_message(path.string());
    return "cannot write the " + what + " " + name + ": " + std::strerror(os_error);
}

// Writes all of `data`; errno is kept on failure.
bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Opens an existing or new file for writing without waiting: a FIFO that no
// program reads fails at once with ENXIO rather than blocking the run, and
// is written as a stream once opened. -1 with errno on failure.
int open_for_writing(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    return fd;
}

// The failure to open `path`, for the errno `os_error` that open_for_writing
// left.
std::string cannot_open(const std::string& what, const fs::path& path, int os_error) {
    struct stat st {};
    if (os_error == ENXIO && ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
        return "cannot write the " + what + " " + path_for_message(path.string()) +
               ": it is a FIFO that no program reads";
    }
    return cannot_write(what, path, os_error);
}

bool is_regular(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// A new file beside `path` for writing, with the mode a newly created file
// gets; its name is returned in `temporary`. -1 with errno on failure.
int create_temporary(const fs::path& path, fs::path& temporary) {
    std::string name = ".";
    name += path.filename().string();
    name += ".towngame-XXXXXX";
    std::string pattern = (path.parent_path() / name).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    temporary = pattern;
    return fd;
}

// Closes the finished temporary file and puts it in place; false with errno
// on failure.
bool complete(int fd, const fs::path& temporary, const fs::path& path) {
    if (::close(fd) != 0) {
        return false;
    }
    return ::rename(temporary.c_str(), path.c_str()) == 0;
}

std::optional<struct stat> status_of(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return st;
}

// A path of check_outputs with what tells it apart, each looked up once: its
// status when it is there, its canonical path when a comparison needs it.
class NamedFile {
  public:
    explicit NamedFile(std::string path)
        : path_(std::move(path)), status_(path_ == "-" ? std::nullopt : status_of(path_)) {}

    bool same_as(NamedFile& other) {
        if (path_ == "-" || other.path_ == "-") {
            return path_ == other.path_;
        }
        if (status_ && other.status_) {
            return status_->st_dev == other.status_->st_dev &&
                   status_->st_ino == other.status_->st_ino;
        }
        const std::optional<fs::path>& mine = canonical();
        const std::optional<fs::path>& theirs = other.canonical();
        return mine && theirs && *mine == *theirs;
    }

    // The same path but for the case of its letters, as the game's own
    // lookup would take one for the other.
    bool same_but_for_case(NamedFile& other) {
        if (path_ == "-" || other.path_ == "-") {
            return false;
        }
        const std::optional<fs::path>& mine = canonical();
        const std::optional<fs::path>& theirs = other.canonical();
        return mine && theirs && same_folded(mine->string(), theirs->string());
    }

  private:
    // None when it cannot be made.
    const std::optional<fs::path>& canonical() {
        if (!canonical_looked_up_) {
            canonical_looked_up_ = true;
            std::error_code ec;
            fs::path p = fs::weakly_canonical(fs::absolute(path_, ec), ec);
            if (!ec) {
                canonical_ = std::move(p);
            }
        }
        return canonical_;
    }

    std::string path_;
    std::optional<struct stat> status_;
    bool canonical_looked_up_ = false;
    std::optional<fs::path> canonical_;
};

} // namespace

class OutputFile::Buffer : public BlockBuffer {
  public:
    Buffer(int fd, bool owned, bool blocks) : BlockBuffer(blocks), fd_(fd), owned_(owned) {}
    ~Buffer() override {
        if (owned_ && fd_ >= 0) {
            ::close(fd_);
        }
    }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    int error() const { return error_; }
    // The descriptor, now the caller's to close.
    int release() {
        owned_ = false;
        return fd_;
    }

  protected:
    bool write_out(const char* data, std::size_t size) override {
        if (write_all(fd_, data, size)) {
            return true;
        }
        error_ = errno;
        return false;
    }

  private:
    int fd_;
    bool owned_;
    int error_ = 0;
};

OutputFile::OutputFile(std::string what) : std::ostream(nullptr), what_(std::move(what)) {}

OutputFile::~OutputFile() {
    if (!temporary_.empty()) {
        buffer_.reset();
        ::unlink(temporary_.c_str());
    }
}

bool OutputFile::is_open() const {
    return buffer_ != nullptr;
}

void OutputFile::open(const fs::path& path, bool via_temporary) {
    path_ = path;
    int fd = -1;
    bool owned = true;
    if (path == "-") {
        fd = STDOUT_FILENO;
        owned = false;
    } else {
        const std::optional<struct stat> st = status_of(path.string());
        if (via_temporary && (!st || S_ISREG(st->st_mode))) {
            fd = create_temporary(path, temporary_);
        } else {
            fd = open_for_writing(path, O_CREAT | O_TRUNC);
        }
    }
    if (fd < 0) {
        throw OutputError(cannot_open(what_, path_, errno));
    }
    buffer_ = std::make_unique<Buffer>(fd, owned, via_temporary && is_regular(fd));
    rdbuf(buffer_.get());
    clear();
}

void OutputFile::close() {
    if (!buffer_) {
        return;
    }
    flush();
    const bool drained = buffer_->drain();
    int error = buffer_->error();
    if (drained && !temporary_.empty()) {
        if (!complete(buffer_->release(), temporary_, path_)) {
            error = errno;
            ::unlink(temporary_.c_str());
        }
        temporary_.clear();
    } else if (drained && path_ != "-") {
        if (::close(buffer_->release()) != 0) {
            error = errno;
        }
    }
    if (error != 0) {
        setstate(std::ios::badbit);
        if (!temporary_.empty()) {
            buffer_.reset();
            ::unlink(temporary_.c_str());
            temporary_.clear();
        }
        const std::string message = cannot_write(what_, path_, error);
        rdbuf(nullptr);
        buffer_.reset();
        throw OutputError(message);
    }
    rdbuf(nullptr);
    buffer_.reset();
}

std::string OutputFile::failure() const {
    const int error = buffer_ ? buffer_->error() : 0;
    return cannot_write(what_, path_, error != 0 ? error : EIO);
}

void write_whole_file(const fs::path& path, std::span<const std::uint8_t> bytes,
                      const std::string& what) {
    // A device or FIFO is written as it is, never replaced.
    if (const std::optional<struct stat> st = status_of(path.string());
        st && !S_ISREG(st->st_mode)) {
        const int fd = open_for_writing(path, O_TRUNC);
        if (fd < 0) {
            throw OutputError(cannot_open(what, path, errno));
        }
        const bool written =
            write_all(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size());
        const int error = errno;
        if (::close(fd) != 0 || !written) {
            throw OutputError(cannot_write(what, path, written ? errno : error));
        }
        return;
    }
    fs::path temporary;
    const int fd = create_temporary(path, temporary);
    if (fd < 0) {
        throw OutputError(cannot_write(what, path, errno));
    }
    if (!write_all(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size())) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        throw OutputError(cannot_write(what, path, error));
    }
    if (!complete(fd, temporary, path)) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw OutputError(cannot_write(what, path, error));
    }
}

namespace {

// `path` with its links followed to the file they end at, which need not be
// there yet; a loop of links fails as the system's own lookup does.
fs::path follow_links(fs::path path, const std::string& what) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return path;
        }
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) {
            throw OutputError(cannot_write(what, path, ec.value()));
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    throw OutputError(cannot_write(what, path, ELOOP));
}

// A lock on a folder, held until destroyed; none where the folder cannot
// be opened (the write that follows then says why).
class FolderLock {
  public:
    explicit FolderLock(const fs::path& folder)
        : fd_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_;
};

// Writes `text` over the file at `fd` from its start and cuts it there.
bool write_in_place(int fd, const std::string& text) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && write_all(fd, text.data(), text.size()) &&
           ::ftruncate(fd, static_cast<off_t>(text.size())) == 0;
}

} // namespace

void rewrite_file(const fs::path& given, std::uintmax_t cap,
                  const std::function<std::string(const std::optional<std::string>&)>& change,
                  const std::string& what) {
    const fs::path path = follow_links(given, what);
    const FolderLock lock(path.parent_path());
    std::optional<std::string> old_text;
    struct stat st {};
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode)) {
            throw OutputError("cannot write the " + what + " " + path_for_message(path.string()) +
                              ": not an ordinary file; it is left as it is");
        }
        // Root may write any file: a file nobody may write is left alone all
        // the same.
        if (::access(path.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0) {
            throw OutputError("cannot write the " + what + " " + path_for_message(path.string()) +
                              ": the file is read-only; it is left as it is");
        }
        const FileRead read = read_bounded_file(path, {.cap = cap});
        if (!read.ok()) {
            throw OutputError("cannot read the " + what + " " + path_for_message(path.string()) +
                              ": " + read.reason());
        }
        old_text = read.bytes;
    }
    const std::string text = change(old_text);
    if (exists && st.st_nlink > 1) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
        if (fd < 0) {
            throw OutputError(cannot_write(what, path, errno));
        }
        const bool written = write_in_place(fd, text);
        const int error = errno;
        if (::close(fd) != 0 || !written) {
            throw OutputError(cannot_write(what, path, written ? errno : error));
        }
        return;
    }
    fs::path temporary;
    const int fd = create_temporary(path, temporary);
    if (fd < 0) {
        throw OutputError(cannot_write(what, path, errno));
    }
    if ((exists && ::fchmod(fd, st.st_mode & 07777) != 0) ||
        !write_all(fd, text.data(), text.size())) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        throw OutputError(cannot_write(what, path, error));
    }
    if (!complete(fd, temporary, path)) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw OutputError(cannot_write(what, path, error));
    }
}

std::string check_outputs(const std::vector<NamedOutput>& outputs,
                          const std::vector<fs::path>& inputs) {
    std::vector<NamedFile> output_files;
    output_files.reserve(outputs.size());
    for (const NamedOutput& o : outputs) {
        output_files.emplace_back(o.path);
    }
    std::vector<NamedFile> input_files;
    input_files.reserve(inputs.size());
    for (const fs::path& input : inputs) {
        input_files.emplace_back(input.string());
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const NamedOutput& o = outputs[i];
        for (std::size_t j = 0; j < i; ++j) {
            if (output_files[i].same_as(output_files[j])) {
                return "the " + outputs[j].what + " and the " + o.what + " are the same file " +
                       path_for_message(o.path);
            }
        }
        for (std::size_t j = 0; j < inputs.size(); ++j) {
            if (output_files[i].same_as(input_files[j]) ||
                output_files[i].same_but_for_case(input_files[j])) {
                return "the " + o.what + " " + path_for_message(o.path) +
                       " is an input of the game (" + path_for_message(inputs[j].string()) + ")";
            }
        }
    }
    return "";
}

void reserve_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            // The lowest free number: this one.
            ::open("/dev/null", O_RDONLY);
        }
    }
}
