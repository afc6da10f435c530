// The few system calls that the output files' rules (output_files.h) are
// written over, given by posix/ and win32/ each: a file opened for writing,
// a temporary file put in place, what is at a path, a file's identity and
// the lock of a rewrite. A system error is an int: errno, or on Windows the
// GetLastError() code; 0 is none.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// A file open for writing: a descriptor, or a Windows handle. Closed when it
// goes, but for standard output, which stays the process's.
class SystemFile {
  public:
    SystemFile() = default;
    // `native` is the descriptor or handle; `owned` whether closing it is
    // ours.
    SystemFile(std::intptr_t native, bool owned) : native_(native), owned_(owned) {}
    SystemFile(SystemFile&& other) noexcept
        : native_(std::exchange(other.native_, -1)), owned_(std::exchange(other.owned_, false)) {}
    SystemFile& operator=(SystemFile&& other) noexcept {
        if (this != &other) {
            close();
            native_ = std::exchange(other.native_, -1);
            owned_ = std::exchange(other.owned_, false);
        }
        return *this;
    }
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;
    ~SystemFile() { close(); }

    std::intptr_t native() const { return native_; }
    // An ordinary file on a disk, not a device, pipe or console.
    bool is_ordinary() const;
    // Writes all of `data`; the system error, or 0.
    int write(std::string_view data);
    // Cuts the file where writing has got to; the system error, or 0.
    int end_here();
    // Closes the file (standard output is only let go); the system error,
    // or 0.
    int close() noexcept;

  private:
    std::intptr_t native_ = -1;
    bool owned_ = false;
};

// A file opened, or the system error why not.
struct OpenedFile {
    SystemFile file;
    int error = 0;
};

enum class FileKind {
    // Nothing there (on POSIX also a path that cannot be looked up).
    Missing,
    Ordinary,
    // A folder, a device (NUL, a console), a FIFO or pipe; on Windows also a
    // path that cannot be looked up for another reason than its absence.
    Other,
};

// What is at `path`, links followed.
FileKind file_kind(const std::filesystem::path& path);

// What rewriting needs of an ordinary file there.
struct OrdinaryFile {
    // Nobody may write it; on POSIX also where its mode says so, since root
    // may write any file.
    bool read_only = false;
    // Its hard links, this name among them.
    std::uint32_t links = 1;
    // Its permission bits, which the new text takes over (POSIX only).
    std::optional<std::uint32_t> mode;
};

OrdinaryFile ordinary_file(const std::filesystem::path& path);

enum class Opening {
    // Created, or emptied where it is there.
    Create,
    // There already (a device or FIFO), written as it is: a FIFO that no
    // program reads fails at once instead of blocking the run.
    Existing,
    // There already, written over from its start (on POSIX not through a
    // link).
    InPlace,
};

OpenedFile open_for_writing(const std::filesystem::path& path, Opening how);
// Standard output, with whatever the C library holds for it written first
// (Windows: none where the process has no console nor redirection).
OpenedFile standard_output();

// A new file beside `path` for writing, under a name that no other run
// takes (".NAME.towngame-..."), with the mode a new file gets or `mode`.
struct TemporaryFile {
    SystemFile file;
    std::filesystem::path name;
    int error = 0;
};

TemporaryFile create_temporary(const std::filesystem::path& path,
                               std::optional<std::uint32_t> mode);
// Closes the finished temporary file and renames it over `path`, replacing
// an earlier file of the name; the system error, or 0.
int put_in_place(SystemFile file, const std::filesystem::path& temporary,
                 const std::filesystem::path& path);
void remove_file(const std::filesystem::path& path);

// The system's words for a failed open of `path`: its reason, or that it is
// a FIFO that no program reads (POSIX).
std::string open_failure_reason(const std::filesystem::path& path, int error);
// The error of a write that failed without saying why (EIO,
// ERROR_WRITE_FAULT).
extern const int UnsaidWriteError;

// What tells two names of one file apart: device and inode, or the volume's
// serial number and the file index.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};

// None where nothing is there (on Windows also for a device or pipe).
std::optional<FileIdentity> identity_of(const std::filesystem::path& path);
// A canonical path as the file system compares names: as it is, or in upper
// case on Windows.
std::filesystem::path as_compared(const std::filesystem::path& canonical);
// Whether the file system tells names apart by the case of their letters.
// Where it does, an output named as an input but for case is refused all
// the same, since the game's lookup takes one for the other.
extern const bool CaseSensitiveNames;

// The device that a part of `path` names where the system keeps that name
// for one, in upper case ("AUX" for "aux.png", "COM1" for "out/com1.txt"):
// on Windows CON, PRN, AUX, COM1 to COM9 and LPT1 to LPT9 with any
// extension, in any case; NUL is left to be the null device it is. Empty
// where none is named, and always on POSIX, where these are ordinary names.
std::string reserved_device(const std::filesystem::path& path);

// `path` with its links followed to the file they end at, which need not be
// there yet; a failure names the link where it happened.
struct FinalPath {
    std::filesystem::path path;
    int error = 0;
};

FinalPath final_path(const std::filesystem::path& path);

// Held while a file is rewritten, so that savers of it in other processes
// wait for each other: a lock on its folder (POSIX) or a mutex named after
// its path (Windows), waited for no longer than `patience`, so that a
// program that keeps it never freezes the game. None where it cannot be
// had at all; the write that follows then says why.
class SaveLock {
  public:
    SaveLock(const std::filesystem::path& file, std::chrono::milliseconds patience);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Another program held it all the time waited.
    bool busy() const { return busy_; }

  private:
    std::intptr_t native_;
    bool busy_ = false;
};
