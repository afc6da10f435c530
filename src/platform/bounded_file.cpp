// What a bounded read's outcome says in a message, the same on every system
// but for the system's own words for its error, and the read loop that
// every system's bounded read shares.
#include "platform/bounded_file.h"

#include "platform/bounded_chunks.h"

#include <algorithm>
#include <string>
#include <string_view>

// `bytes` stays empty, so whatever was read before the failure is dropped.
FileRead FileRead::failed(Outcome outcome, int os_error) {
    FileRead r;
    r.outcome = outcome;
    r.os_error = os_error;
    return r;
}

FileRead FileRead::too_large(std::uintmax_t cap) {
    FileRead r = failed(Outcome::TooLarge);
    r.cap = cap;
    return r;
}

std::string FileRead::reason() const {
    switch (outcome) {
    case Outcome::Read:
        return "read";
    case Outcome::Folder:
        return "a folder, not a file";
    case Outcome::NotAFile:
        return "not an ordinary file";
    case Outcome::TooLarge:
        // A cap of 1048576 reads "1 MiB", one of 1500 "1500 bytes"; 0 also divides evenly, so it
        // is sent to the bytes wording by its own test.
        return cap > 0 && cap % (1u << 20) == 0
                   ? "larger than " + std::to_string(cap >> 20) + " MiB"
                   : "larger than " + std::to_string(cap) + " bytes";
    case Outcome::Missing:
    case Outcome::Unopenable:
    case Outcome::ReadFailed:
        break;
    }
    return os_error_text(os_error);
}

FileRead read_in_chunks(const ReadLimits& limits,
                        const std::function<ChunkRead(char* into, std::size_t room)>& read_some) {
    FileRead r;
    char chunk[65536];
    for (;;) {
        // Asks for one byte past the cap, which tells a file of exactly `cap` bytes from a longer
        // one: with a cap of 10 and 4 bytes held, room is 7. It stays above 0 because the loop
        // ends once the cap is passed, so an empty read means the file's end.
        const std::uintmax_t room = limits.cap + 1 - r.bytes.size();
        const ChunkRead got = read_some(
            chunk, static_cast<std::size_t>(std::min<std::uintmax_t>(room, sizeof chunk)));
        if (got.os_error != 0) {
            return FileRead::failed(FileRead::Outcome::ReadFailed, got.os_error);
        }
        if (got.got == 0) {
            return r;
        }
        const std::string_view part(chunk, got.got);
        r.bytes.append(part);
        // Tested before the cap, so a stop byte in the chunk that passes it still gives Read; the
        // bytes after the stop byte are kept too.
        if (!limits.stop_bytes.empty() &&
            part.find_first_of(limits.stop_bytes) != std::string_view::npos) {
            return r;
        }
        if (r.bytes.size() > limits.cap) {
            return FileRead::too_large(limits.cap);
        }
    }
}
