// The outputs' check before start-up, over the system's file identities of
// output_primitives.h.
#include "platform/output_files.h"

#include "base/message_text.h"
#include "base/text_rules.h"
#include "platform/output_primitives.h"
#include "platform/utf8_path.h"

#include <utility>

namespace fs = std::filesystem;

namespace {

// A path of check_outputs with what tells it apart, each looked up once: its
// identity when it is there, its canonical path when a comparison needs it.
class NamedFile {
  public:
    explicit NamedFile(fs::path path)
        : path_(std::move(path)), identity_(path_ == "-" ? std::nullopt : identity_of(path_)) {}

    bool same_as(NamedFile& other) {
        if (path_ == "-" || other.path_ == "-") {
            return path_ == other.path_;
        }
        if (identity_ && other.identity_) {
            return *identity_ == *other.identity_;
        }
        const std::optional<fs::path>& mine = canonical();
        const std::optional<fs::path>& theirs = other.canonical();
        return mine && theirs && *mine == *theirs;
    }

    // The same path but for the case of its letters, as the game's own
    // lookup would take one for the other.
    bool same_but_for_case(NamedFile& other) {
        if (!CaseSensitiveNames || path_ == "-" || other.path_ == "-") {
            return false;
        }
        const std::optional<fs::path>& mine = canonical();
        const std::optional<fs::path>& theirs = other.canonical();
        return mine && theirs && same_folded(mine->string(), theirs->string());
    }

  private:
    // None when it cannot be made.
    const std::optional<fs::path>& canonical() {
        if (!canonical_looked_up_) {
            canonical_looked_up_ = true;
            std::error_code ec;
            const fs::path p = fs::weakly_canonical(fs::absolute(path_, ec), ec);
            if (!ec) {
                canonical_ = as_compared(p);
            }
        }
        return canonical_;
    }

    fs::path path_;
    std::optional<FileIdentity> identity_;
    bool canonical_looked_up_ = false;
    std::optional<fs::path> canonical_;
};

} // namespace

std::string check_outputs(const std::vector<NamedOutput>& outputs,
                          const std::vector<fs::path>& inputs) {
    std::vector<NamedFile> output_files;
    output_files.reserve(outputs.size());
    for (const NamedOutput& o : outputs) {
        output_files.emplace_back(utf8_path(o.path));
    }
    std::vector<NamedFile> input_files;
    input_files.reserve(inputs.size());
    for (const fs::path& input : inputs) {
        input_files.emplace_back(input);
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const NamedOutput& o = outputs[i];
        if (const std::string device = o.path == "-" ? "" : reserved_device(utf8_path(o.path));
            !device.empty()) {
            return "the " + o.what + " " + path_for_message(o.path) + " names " + device +
                   ", which Windows keeps for a device (CON, PRN, AUX, COM1 to COM9, LPT1 to "
                   "LPT9, with any extension); choose another name";
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (output_files[i].same_as(output_files[j])) {
                return "the " + outputs[j].what + " and the " + o.what + " are the same file " +
                       path_for_message(o.path);
            }
        }
        for (std::size_t j = 0; j < inputs.size(); ++j) {
            if (output_files[i].same_as(input_files[j]) ||
                output_files[i].same_but_for_case(input_files[j])) {
                return "the " + o.what + " " + path_for_message(o.path) +
                       " is an input of the game (" + path_for_message(path_utf8(inputs[j])) + ")";
            }
        }
    }
    return "";
}
