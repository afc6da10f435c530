// Reading a run-time file safely: the file is opened first and the opened
// file is checked, so that a device, a FIFO, a folder or a file swapped in
// after a check is never read without limit; at most cap + 1 bytes are read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct FileRead {
    enum class Outcome {
        Read,
        // Missing at open (gone since a lookup, or a link to nothing).
        Missing,
        // Open refused by the system (no permission and the like).
        Unopenable,
        Folder,
        // A device, FIFO or socket where an ordinary file is wanted.
        NotAFile,
        TooLarge,
        ReadFailed,
    };
    Outcome outcome = Outcome::Read;
    // The bytes read; only meaningful for Read.
    std::string bytes;
    // errno of a failed open or read (on Windows, the system error code).
    int os_error = 0;
    // The cap a TooLarge file went past.
    std::uintmax_t cap = 0;

    // A read that went wrong, with the system's error where it has one.
    static FileRead failed(Outcome outcome, int os_error = 0);
    static FileRead too_large(std::uintmax_t cap);

    bool ok() const { return outcome == Outcome::Read; }
    // What went wrong, in plain English words ("not an ordinary file",
    // "larger than 1 MiB", the system's reason).
    std::string reason() const;
};

struct ReadLimits {
    // More bytes than this is TooLarge.
    std::uintmax_t cap;
    // Reading stops early at the first chunk that holds one of these bytes.
    std::string_view stop_bytes = {};
    // FIFOs and character devices are read too (up to the cap), for files
    // the user names, such as a replay from a pipe.
    bool streams_allowed = false;
};

// The system's words for its error number `os_error` (errno, or a Windows
// error code).
std::string os_error_text(int os_error);

FileRead read_bounded_file(const std::filesystem::path& path, const ReadLimits& limits);
