// The read loop that every system's bounded read shares (bounded_file.h):
// chunks taken until the file's end, a stop byte or past the cap.
#pragma once

#include "platform/bounded_file.h"

#include <cstddef>
#include <functional>

// One read of a file's next bytes: how many came (0 at its end), or the
// system's error.
struct ChunkRead {
    std::size_t got = 0;
    int os_error = 0;
};

// Reads through `read_some`, which fills at most `room` bytes at `into`.
FileRead read_in_chunks(const ReadLimits& limits,
                        const std::function<ChunkRead(char* into, std::size_t room)>& read_some);
