// The input file: key events stamped with the tick after which they are
// delivered ("T down VK" / "T up VK"), for headless runs and replays.
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

struct InputEvent {
    std::int64_t tick;
    bool down;
    std::uint16_t key;

    bool operator==(const InputEvent&) const = default;
};

// Input files above this size, and lines above MaxInputLineBytes, are not
// read: an hour of play records well under a megabyte.
constexpr std::uintmax_t MaxInputFileBytes = std::uintmax_t{64} << 20;
constexpr std::size_t MaxInputLineBytes = 4096;

// A malformed line (the message names the file and the line number), or a
// file that cannot be read ("cannot read the input file: FILE: why").
class InputFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `name` is used in messages only. A stream that fails while reading is an
// error too. Room for `expected_events` is made at once, so that a long
// replay's list does not grow by doubling.
std::vector<InputEvent> parse_input(std::istream& in, const std::string& name,
                                    std::size_t expected_events = 0);
// Reads ordinary files, pipes and character devices, up to MaxInputFileBytes.
std::vector<InputEvent> read_input_file(const std::string& path);

// One event as a line of the file, without the line end.
std::string format_input_event(const InputEvent& e);
