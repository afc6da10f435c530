// The run's output files: checked before start-up (no two naming the same
// file, none naming an input of the run), created only once start-up has
// passed, every write and the close checked, failures named with the file
// and the system's reason; the state dump, the record and screenshots are
// written under a temporary name and renamed when complete.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A failed output: "cannot write the state file out.jsonl: No space left on
// device".
class OutputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A line output ("-" is standard output) whose stream state turns bad at the
// first failed write. Lines are handed to the system at each flush, except
// that an ordinary file written under a temporary name gets them in large
// blocks and at close, unless it is to be read as it grows.
class OutputFile : public std::ostream {
  public:
    // `what` names the output in messages: "state file", "record file".
    explicit OutputFile(std::string what);
    // Removes the temporary file of an output that was not closed.
    ~OutputFile() override;

    // Creates the file; an ordinary file (or a new one) under a temporary
    // name when `via_temporary`, which gets each flush at once when
    // `each_flush` (a run killed half-way leaves what it had there). Throws
    // OutputError.
    void open(const std::filesystem::path& path, bool via_temporary, bool each_flush = false);
    bool is_open() const;
    // Writes what is left, closes and renames; throws OutputError (the
    // temporary file is removed and an earlier file of the name stays).
    void close();
    // What failed, after the stream turned bad.
    std::string failure() const;

  private:
    class Buffer;
    std::string what_;
    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::unique_ptr<Buffer> buffer_;
};

// What failed on `stream` as a message: OutputFile's own failure, or that
// the output named `what` could not be written.
std::string output_failure(const std::ostream& stream, const std::string& what);

// Writes `bytes` as the whole file `path` under a temporary name in the same
// folder, renamed when complete. Throws OutputError naming `what` and the
// file.
void write_whole_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                      const std::string& what);
// The same for a text, written as its bytes stand.
void write_whole_file(const std::filesystem::path& path, std::string_view text,
                      const std::string& what);

// The rewrite's lock was held by another program all the time it was
// waited for: nothing was written.
class OutputLockBusy : public OutputError {
  public:
    using OutputError::OutputError;
};

// Rewrites the file `path` from the text it holds: `change` gets that text
// (none when there is no file yet) and returns the new one. Links are
// followed, also to a target not there yet, which is made. Only an
// ordinary file (or a new one) is written; a read-only one is left alone.
// Savers in other processes wait for each other (a lock on the folder, for
// at most `lock_patience`, then OutputLockBusy), and each reads the file
// afresh. The new text goes under a unique temporary name renamed over the
// file, with the file's mode; a file with other hard links is written in
// place so that they all keep it. At most `cap` bytes are read. Throws
// OutputError naming `what` and the file.
void rewrite_file(const std::filesystem::path& path, std::uintmax_t cap,
                  const std::function<std::string(const std::optional<std::string>&)>& change,
                  const std::string& what, std::chrono::milliseconds lock_patience);

// One output named on the command line: what it is ("state file") and its
// path ("-" for standard output).
struct NamedOutput {
    std::string what;
    std::string path;
};

// Checks the outputs before anything is created: none naming a device by a
// name the system keeps for it (Windows' AUX, COM1...), no two of them
// naming the same file (by device and inode when it is there, else by the
// canonical path), and none naming one of `inputs`, nor its path in another
// case of its letters (the game's lookup finds a file in any case). Returns
// what is wrong, or empty.
std::string check_outputs(const std::vector<NamedOutput>& outputs,
                          const std::vector<std::filesystem::path>& inputs);

// The state dump and the record of a run, each opened only when its path is
// set ("-" is standard output).
struct RunOutputFiles {
    std::filesystem::path dump_path;
    std::filesystem::path record_path;
    OutputFile dump{"state file"};
    OutputFile record{"record file"};

    // Creates the files once start-up has passed. Throws OutputError.
    void open();
    // Closes those that are open; what failed first, or empty.
    std::string close();
};

// Opens /dev/null read-only on any of descriptors 0 to 2 that is closed, so
// that no file the game opens takes that number and writes to a closed
// standard output fail.
void reserve_standard_descriptors();
