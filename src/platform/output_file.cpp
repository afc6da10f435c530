// A line output over the system's calls of output_primitives.h: created
// under a temporary name when it is an ordinary file that is to appear
// whole, every write and the close checked.
#include "platform/output_files.h"

#include "platform/block_buffer.h"
#include "platform/output_steps.h"

#include <utility>

namespace fs = std::filesystem;

// Text inserted into the stream collects in a BlockBuffer, and write_out passes it to the system
// file and keeps the error of the latest write for close() and failure() to name. open() chooses
// the destination and gives the stream its buffer; close() drains that buffer, then renames the
// temporary file over path_ or simply closes. While temporary_ is set, a file is still waiting to
// be renamed or removed.
class OutputFile::Buffer : public BlockBuffer {
  public:
    Buffer(SystemFile file, bool blocks) : BlockBuffer(blocks), file_(std::move(file)) {}

    int error() const { return error_; }
    // The file, now the caller's to close.
    SystemFile release() { return std::move(file_); }

  protected:
    bool write_out(const char* data, std::size_t size) override {
        error_ = file_.write(std::string_view(data, size));
        return error_ == 0;
    }

  private:
    SystemFile file_;
    int error_ = 0;
};

OutputFile::OutputFile(std::string what) : std::ostream(nullptr), what_(std::move(what)) {}

OutputFile::~OutputFile() {
    // The buffer goes first because it owns the open file, and Windows may refuse to remove a file
    // that is still open.
    if (!temporary_.empty()) {
        buffer_.reset();
        remove_file(temporary_);
    }
}

bool OutputFile::is_open() const {
    return buffer_ != nullptr;
}

void OutputFile::open(const fs::path& path, bool via_temporary, bool each_flush) {
    path_ = path;
    OpenedFile opened;
    if (path == "-") {
        opened = standard_output();
    } else if (const FileKind kind = file_kind(path); via_temporary && kind != FileKind::Other) {
        TemporaryFile temporary = create_temporary(path, std::nullopt);
        opened = {std::move(temporary.file), temporary.error};
        temporary_ = std::move(temporary.name);
    } else {
        // A device or FIFO is written as it is, never replaced.
        opened =
            open_for_writing(path, kind == FileKind::Other ? Opening::Existing : Opening::Create);
    }
    // The name is forgotten before throwing, so that the destructor does not try to remove a file
    // that was not made.
    if (opened.error != 0) {
        temporary_.clear();
        throw OutputError(cannot_open(what_, path_, opened.error));
    }
    const bool blocks = via_temporary && !each_flush && opened.file.is_ordinary();
    buffer_ = std::make_unique<Buffer>(std::move(opened.file), blocks);
    rdbuf(buffer_.get());
    clear();
}

void OutputFile::close() {
    if (!buffer_) {
        return;
    }
    flush();
    const bool drained = buffer_->drain();
    int error = buffer_->error();
    // Only a fully drained file is renamed; after a failed drain temporary_ stays set, and the
    // error branch below removes the partial file.
    if (drained && !temporary_.empty()) {
        if (const int failed = put_in_place(buffer_->release(), temporary_, path_); failed != 0) {
            error = failed;
            remove_file(temporary_);
        }
        temporary_.clear();
    } else if (drained) {
        if (const int failed = buffer_->release().close(); failed != 0) {
            error = failed;
        }
    }
    if (error != 0) {
        setstate(std::ios::badbit);
        if (!temporary_.empty()) {
            buffer_.reset();
            remove_file(temporary_);
            temporary_.clear();
        }
        const std::string message = cannot_write(what_, path_, error);
        rdbuf(nullptr);
        buffer_.reset();
        throw OutputError(message);
    }
    // The stream lets go of the buffer before it is destroyed. Having none leaves badbit set until
    // the next open().
    rdbuf(nullptr);
    buffer_.reset();
}

std::string OutputFile::failure() const {
    const int error = buffer_ ? buffer_->error() : 0;
    return cannot_write(what_, path_, error != 0 ? error : UnsaidWriteError);
}
