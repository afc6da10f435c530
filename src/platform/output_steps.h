// The steps the output files' rules share: a failure named with the file
// and the system's reason, and bytes written to a file whole, either under
// a temporary name renamed over it or into the file that is there.
#pragma once

#include "platform/output_primitives.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// "cannot write the state file out.jsonl: No space left on device";
// standard output for "-".
std::string cannot_write(const std::string& what, const std::filesystem::path& path, int error);
// The same for a failed open, which may say more than the system's reason.
std::string cannot_open(const std::string& what, const std::filesystem::path& path, int error);

// Writes `data` as the whole file `path` under a temporary name beside it,
// renamed over it when complete, with `mode` or that of a new file. Throws
// OutputError; the temporary file is removed and an earlier file stays.
void replace_whole(const std::filesystem::path& path, std::string_view data,
                   std::optional<std::uint32_t> mode, const std::string& what);
// Writes `data` into the file there, opened `how`: a device or FIFO as it
// is, or an ordinary file from its start, cut at the end of `data`. Throws
// OutputError.
void write_there(const std::filesystem::path& path, Opening how, std::string_view data,
                 const std::string& what);
