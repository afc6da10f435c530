// The output files' rules for whole files and the run's two outputs, over
// the system's calls of output_primitives.h.
#include "platform/output_files.h"

#include "base/message_text.h"
#include "platform/bounded_file.h"
#include "platform/output_steps.h"
#include "platform/utf8_path.h"

namespace fs = std::filesystem;

// Each function here passes bytes to the system calls and turns a returned error into a message or
// an OutputError naming the output, the file and the reason. write_whole_file sends devices and
// FIFOs to write_there and other paths to replace_whole, which goes through a temporary file.
// RunOutputFiles opens a run's two streams and later closes both, returning one message.
std::string cannot_write(const std::string& what, const fs::path& path, int error) {
    const std::string name = path == "-" ? "standard output" : path_for_message(path_utf8(path));
    return "cannot write the " + what + " " + name + ": " + os_error_text(error);
}

std::string cannot_open(const std::string& what, const fs::path& path, int error) {
    if (path == "-") {
        return cannot_write(what, path, error);
    }
    return "cannot write the " + what + " " + path_for_message(path_utf8(path)) + ": " +
           open_failure_reason(path, error);
}

void replace_whole(const fs::path& path, std::string_view data, std::optional<std::uint32_t> mode,
                   const std::string& what) {
    TemporaryFile temporary = create_temporary(path, mode);
    if (temporary.error != 0) {
        throw OutputError(cannot_write(what, path, temporary.error));
    }
    if (const int error = temporary.file.write(data); error != 0) {
        // Closed before removal, as above; the result of the close is dropped because the write's
        // error is the one reported.
        temporary.file.close();
        remove_file(temporary.name);
        throw OutputError(cannot_write(what, path, error));
    }
    // put_in_place takes over the file and closes it, so after a failure only the temporary name
    // is left to remove.
    if (const int error = put_in_place(std::move(temporary.file), temporary.name, path);
        error != 0) {
        remove_file(temporary.name);
        throw OutputError(cannot_write(what, path, error));
    }
}

void write_there(const fs::path& path, Opening how, std::string_view data,
                 const std::string& what) {
    OpenedFile opened = open_for_writing(path, how);
    if (opened.error != 0) {
        throw OutputError(cannot_open(what, path, opened.error));
    }
    int error = opened.file.write(data);
    // Writing 4 bytes over a 10-byte file would leave 6 old ones behind, so the file is cut at 4.
    // This is skipped after a failed write, and for a device or FIFO, which has no old tail.
    if (error == 0 && how == Opening::InPlace) {
        error = opened.file.end_here();
    }
    // A failed write says more than the close after it.
    const int closed = opened.file.close();
    if (error != 0 || closed != 0) {
        throw OutputError(cannot_write(what, path, error != 0 ? error : closed));
    }
}

void write_whole_file(const fs::path& path, std::span<const std::uint8_t> bytes,
                      const std::string& what) {
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A device or FIFO is written as it is, never replaced.
    if (file_kind(path) == FileKind::Other) {
        write_there(path, Opening::Existing, data, what);
    } else {
        // Without a mode the result gets a new file's permission bits, even where it replaces an
        // earlier file.
        replace_whole(path, data, std::nullopt, what);
    }
}

void write_whole_file(const fs::path& path, std::string_view text, const std::string& what) {
    write_whole_file(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), what);
}

std::string output_failure(const std::ostream& stream, const std::string& what) {
    // Another kind of stream keeps no system error, so its message can only name the output.
    if (const auto* file = dynamic_cast<const OutputFile*>(&stream)) {
        return file->failure();
    }
    return "cannot write the " + what;
}

void RunOutputFiles::open() {
    // If the record then fails to open, the dump stays open under its temporary name, which its
    // destructor removes unless close() comes first.
    if (!dump_path.empty()) {
        dump.open(dump_path, true);
    }
    if (!record_path.empty()) {
        // Each event at once: the record of a run that is killed is kept
        // under its temporary name.
        record.open(record_path, true, true);
    }
}

std::string RunOutputFiles::close() {
    std::string first;
    // Both are closed even when the dump fails, and the dump's message then wins. An output that
    // was not opened has a bad stream too, hence the is_open() test.
    for (OutputFile* f : {&dump, &record}) {
        // A failed write was reported when it happened.
        const bool reported = f->is_open() && !*f;
        try {
            f->close();
        } catch (const OutputError& e) {
            if (first.empty() && !reported) {
                first = e.what();
            }
        }
    }
    return first;
}
