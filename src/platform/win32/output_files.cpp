// Output files through the Windows API, so that every failure is seen with
// the system's reason: temporary names replaced into place with MoveFileExW,
// the same-file check by volume serial number and file index (Windows has
// no inode numbers), and standard output written as binary bytes.
#include "platform/output_files.h"

#include "base/message_text.h"
#include "platform/block_buffer.h"
#include "platform/bounded_file.h"
#include "platform/utf8_path.h"
#include "platform/win32/file_handle.h"
#include "platform/win32/windows_text.h"

#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::string cannot_write(const std::string& what, const fs::path& path, DWORD os_error) {
    const std::string name = path == "-" ? "standard output" : path_for_message(path_utf8(path));
    return "cannot write the " + what + " " + name + ": " + system_reason(os_error);
}

// Writes all of `data`; GetLastError() tells why it failed.
bool write_all(HANDLE h, const char* data, std::size_t size) {
    while (size > 0) {
        const DWORD part = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        DWORD n = 0;
        if (WriteFile(h, data, part, &n, nullptr) == 0) {
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

enum class Existing { None, Regular, Other };

// What is at `path` now: nothing, an ordinary file, or something else (a
// folder, a device such as NUL, a pipe).
Existing existing(const fs::path& path) {
    const FileHandle h(CreateFileW(path.c_str(), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.valid()) {
        const DWORD e = GetLastError();
        return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? Existing::None
                                                                      : Existing::Other;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(h.get()) == FILE_TYPE_DISK && GetFileInformationByHandle(h.get(), &info) != 0 &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return Existing::Regular;
    }
    return Existing::Other;
}

HANDLE open_for_writing(const fs::path& path, DWORD disposition) {
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A new file beside `path` for writing, under a name no other run takes
// (the process id and a count); its name is returned in `temporary`.
// INVALID_HANDLE_VALUE with GetLastError() on failure.
HANDLE create_temporary(const fs::path& path, fs::path& temporary) {
    static std::atomic<unsigned> count{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = L"." + path.filename().wstring() + L".towngame-" +
                                  std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(count++);
        const fs::path candidate = path.parent_path() / name;
        const HANDLE h = open_for_writing(candidate, CREATE_NEW);
        if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            temporary = candidate;
            return h;
        }
    }
    return INVALID_HANDLE_VALUE;
}

// Closes the finished temporary file and puts it in place, replacing an
// earlier file of the name; false with GetLastError() on failure.
bool complete(HANDLE h, const fs::path& temporary, const fs::path& path) {
    if (CloseHandle(h) == 0) {
        return false;
    }
    return MoveFileExW(temporary.c_str(), path.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// A path of check_outputs with what tells it apart, each looked up once: its
// identity when it is there, its canonical path when a comparison needs it.
class NamedFile {
  public:
    explicit NamedFile(fs::path path) : path_(std::move(path)) {
        if (path_ != "-") {
            const FileHandle h(CreateFileW(
                path_.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
            if (h.valid()) {
                identity_ = identity_of(h.get());
            }
        }
    }

    bool same_as(NamedFile& other) {
        if (path_ == "-" || other.path_ == "-") {
            return path_ == other.path_;
        }
        if (identity_ && other.identity_) {
            return *identity_ == *other.identity_;
        }
        const std::optional<std::wstring>& mine = canonical();
        const std::optional<std::wstring>& theirs = other.canonical();
        return mine && theirs && *mine == *theirs;
    }

  private:
    // Upper case, as the file system compares names; none when it cannot
    // be made.
    const std::optional<std::wstring>& canonical() {
        if (!canonical_looked_up_) {
            canonical_looked_up_ = true;
            std::error_code ec;
            const fs::path p = fs::weakly_canonical(fs::absolute(path_, ec), ec);
            if (!ec) {
                std::wstring text = p.wstring();
                CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
                canonical_ = std::move(text);
            }
        }
        return canonical_;
    }

    fs::path path_;
    std::optional<FileIdentity> identity_;
    bool canonical_looked_up_ = false;
    std::optional<std::wstring> canonical_;
};

} // namespace

class OutputFile::Buffer : public BlockBuffer {
  public:
    Buffer(HANDLE h, bool owned, bool blocks) : BlockBuffer(blocks), h_(h), owned_(owned) {}
    ~Buffer() override {
        if (owned_ && h_ != INVALID_HANDLE_VALUE) {
            CloseHandle(h_);
        }
    }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    DWORD error() const { return error_; }
    // The handle, now the caller's to close.
    HANDLE release() {
        owned_ = false;
        return h_;
    }

  protected:
    bool write_out(const char* data, std::size_t size) override {
        if (write_all(h_, data, size)) {
            return true;
        }
        error_ = GetLastError();
        return false;
    }

  private:
    HANDLE h_;
    bool owned_;
    DWORD error_ = 0;
};

OutputFile::OutputFile(std::string what) : std::ostream(nullptr), what_(std::move(what)) {}

OutputFile::~OutputFile() {
    if (!temporary_.empty()) {
        buffer_.reset();
        DeleteFileW(temporary_.c_str());
    }
}

bool OutputFile::is_open() const {
    return buffer_ != nullptr;
}

void OutputFile::open(const fs::path& path, bool via_temporary) {
    path_ = path;
    HANDLE h = INVALID_HANDLE_VALUE;
    bool owned = true;
    bool regular = false;
    if (path == "-") {
        // What the game wrote through std::cout goes first.
        std::fflush(stdout);
        h = GetStdHandle(STD_OUTPUT_HANDLE);
        owned = false;
        if (h == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            h = INVALID_HANDLE_VALUE;
        }
    } else {
        const Existing there = existing(path);
        if (via_temporary && there != Existing::Other) {
            h = create_temporary(path, temporary_);
            regular = true;
        } else {
            h = open_for_writing(path, there == Existing::Other ? OPEN_EXISTING : CREATE_ALWAYS);
            regular = there != Existing::Other;
        }
    }
    if (h == INVALID_HANDLE_VALUE) {
        temporary_.clear();
        throw OutputError(cannot_write(what_, path_, GetLastError()));
    }
    buffer_ = std::make_unique<Buffer>(h, owned, via_temporary && regular);
    rdbuf(buffer_.get());
    clear();
}

void OutputFile::close() {
    if (!buffer_) {
        return;
    }
    flush();
    const bool drained = buffer_->drain();
    DWORD error = buffer_->error();
    if (drained && !temporary_.empty()) {
        if (!complete(buffer_->release(), temporary_, path_)) {
            error = GetLastError();
            DeleteFileW(temporary_.c_str());
        }
        temporary_.clear();
    } else if (drained && path_ != "-") {
        if (CloseHandle(buffer_->release()) == 0) {
            error = GetLastError();
        }
    }
    if (error != 0) {
        setstate(std::ios::badbit);
        if (!temporary_.empty()) {
            buffer_.reset();
            DeleteFileW(temporary_.c_str());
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
    const DWORD error = buffer_ ? buffer_->error() : 0;
    return cannot_write(what_, path_, error != 0 ? error : ERROR_WRITE_FAULT);
}

void write_whole_file(const fs::path& path, std::span<const std::uint8_t> bytes,
                      const std::string& what) {
    const char* data = reinterpret_cast<const char*>(bytes.data());
    // A device or pipe is written as it is, never replaced.
    if (existing(path) == Existing::Other) {
        const FileHandle h(open_for_writing(path, OPEN_EXISTING));
        if (!h.valid()) {
            throw OutputError(cannot_write(what, path, GetLastError()));
        }
        if (!write_all(h.get(), data, bytes.size())) {
            throw OutputError(cannot_write(what, path, GetLastError()));
        }
        return;
    }
    fs::path temporary;
    FileHandle h(create_temporary(path, temporary));
    if (!h.valid()) {
        throw OutputError(cannot_write(what, path, GetLastError()));
    }
    if (!write_all(h.get(), data, bytes.size())) {
        const DWORD error = GetLastError();
        CloseHandle(h.release());
        DeleteFileW(temporary.c_str());
        throw OutputError(cannot_write(what, path, error));
    }
    if (!complete(h.release(), temporary, path)) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        throw OutputError(cannot_write(what, path, error));
    }
}

namespace {

// The file a name ends at, links followed, when it is there.
fs::path final_path(const fs::path& path) {
    const FileHandle h(CreateFileW(path.c_str(), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.valid()) {
        return path;
    }
    std::wstring name(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h.get(), name.data(), static_cast<DWORD>(name.size()),
                                        FILE_NAME_NORMALIZED);
    if (n >= name.size()) {
        name.resize(n);
        n = GetFinalPathNameByHandleW(h.get(), name.data(), static_cast<DWORD>(name.size()),
                                      FILE_NAME_NORMALIZED);
    }
    if (n == 0 || n >= name.size()) {
        return path;
    }
    name.resize(n);
    // Without the system's prefix for long names, which no message should
    // show, where the name is short enough to work without it.
    if (name.starts_with(L"\\\\?\\UNC\\") && name.size() - 6 < MAX_PATH) {
        return fs::path(L"\\\\" + name.substr(8));
    }
    if (name.starts_with(L"\\\\?\\") && name.size() - 4 < MAX_PATH) {
        return fs::path(name.substr(4));
    }
    return fs::path(name);
}

// A lock that savers of one file in every process share, held until
// destroyed: a named mutex called after the file's upper-case path (a
// mutex name may hold no backslash, so the path's hash names it).
class SaveLock {
  public:
    explicit SaveLock(const fs::path& path) {
        std::error_code ec;
        std::wstring key = fs::absolute(path, ec).wstring();
        CharUpperBuffW(key.data(), static_cast<DWORD>(key.size()));
        const std::wstring name =
            L"Local\\towngame-save-" + std::to_wstring(std::hash<std::wstring>{}(key));
        mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
        if (mutex_ != nullptr) {
            WaitForSingleObject(mutex_, INFINITE);
        }
    }
    ~SaveLock() {
        if (mutex_ != nullptr) {
            ReleaseMutex(mutex_);
            CloseHandle(mutex_);
        }
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

  private:
    HANDLE mutex_ = nullptr;
};

} // namespace

void rewrite_file(const fs::path& given, std::uintmax_t cap,
                  const std::function<std::string(const std::optional<std::string>&)>& change,
                  const std::string& what) {
    const fs::path path = final_path(given);
    const SaveLock lock(path);
    std::optional<std::string> old_text;
    DWORD links = 1;
    const Existing there = existing(path);
    if (there == Existing::Other) {
        throw OutputError("cannot write the " + what + " " + path_for_message(path_utf8(path)) +
                          ": not an ordinary file; it is left as it is");
    }
    if (there == Existing::Regular) {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            throw OutputError("cannot write the " + what + " " + path_for_message(path_utf8(path)) +
                              ": the file is read-only; it is left as it is");
        }
        const FileRead read = read_bounded_file(path, {.cap = cap});
        if (!read.ok()) {
            throw OutputError("cannot read the " + what + " " + path_for_message(path_utf8(path)) +
                              ": " + read.reason());
        }
        old_text = read.bytes;
        const FileHandle h(CreateFileW(path.c_str(), 0,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
        BY_HANDLE_FILE_INFORMATION info{};
        if (h.valid() && GetFileInformationByHandle(h.get(), &info) != 0) {
            links = info.nNumberOfLinks;
        }
    }
    const std::string text = change(old_text);
    // A file of several hard links is written in place, so that each keeps it.
    if (links > 1) {
        const FileHandle h(open_for_writing(path, TRUNCATE_EXISTING));
        if (!h.valid() || !write_all(h.get(), text.data(), text.size())) {
            throw OutputError(cannot_write(what, path, GetLastError()));
        }
        return;
    }
    write_whole_file(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), what);
}

std::string check_outputs(const std::vector<NamedOutput>& outputs,
                          const std::vector<fs::path>& inputs) {
    std::vector<NamedFile> output_files;
    output_files.reserve(outputs.size());
    for (const NamedOutput& o : outputs) {
        output_files.emplace_back(utf8_path(o.path));
    }
    std::vector<NamedFile> input_files;
    input_files.reserve(inputs.size());
    for (const fs::path& input : inputs) {
        input_files.emplace_back(input);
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
            if (output_files[i].same_as(input_files[j])) {
                return "the " + o.what + " " + path_for_message(o.path) +
                       " is an input of the game (" + path_for_message(path_utf8(inputs[j])) + ")";
            }
        }
    }
    return "";
}

void reserve_standard_descriptors() {
    // A standard stream with nowhere to go reads and writes NUL, so that no
    // file the game opens takes its number. All three are binary: "\n" stays
    // one byte, as the state lines and the PNG on a pipe need.
    for (int fd = 0; fd <= 2; ++fd) {
        if (_get_osfhandle(fd) == -1) {
            FILE* stream = fd == 0 ? stdin : fd == 1 ? stdout : stderr;
            if (std::freopen("NUL", fd == 0 ? "rb" : "wb", stream) == nullptr) {
                continue;
            }
        }
        _setmode(fd, _O_BINARY);
    }
}
