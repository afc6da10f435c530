// The output files' rules that need no system call: the failure of a line
// output, text as a whole file, and the run's two outputs opened and closed.
#include "platform/output_files.h"

namespace fs = std::filesystem;

std::string output_failure(const std::ostream& stream, const std::string& what) {
    if (const auto* file = dynamic_cast<const OutputFile*>(&stream)) {
        return file->failure();
    }
    return "cannot write the " + what;
}

void write_whole_file(const fs::path& path, std::string_view text, const std::string& what) {
    write_whole_file(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), what);
}

void RunOutputFiles::open() {
    if (!dump_path.empty()) {
        dump.open(dump_path, true);
    }
    if (!record_path.empty()) {
        record.open(record_path, false);
    }
}

std::string RunOutputFiles::close() {
    std::string first;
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
