// Rewriting a file from the text it holds, over the system's calls of
// output_primitives.h: links followed, savers in other processes one after
// another, only an ordinary writable file touched.
#include "platform/output_files.h"

#include "base/message_text.h"
#include "platform/bounded_file.h"
#include "platform/output_steps.h"
#include "platform/utf8_path.h"

namespace fs = std::filesystem;

namespace {

std::string left_as_it_is(const std::string& what, const fs::path& path,
                          const std::string& reason) {
    return "cannot write the " + what + " " + path_for_message(path_utf8(path)) + ": " + reason +
           "; it is left as it is";
}

} // namespace

void rewrite_file(const fs::path& given, std::uintmax_t cap,
                  const std::function<std::string(const std::optional<std::string>&)>& change,
                  const std::string& what, std::chrono::milliseconds lock_patience) {
    const FinalPath final = final_path(given);
    if (final.error != 0) {
        throw OutputError(cannot_write(what, final.path, final.error));
    }
    const fs::path& path = final.path;
    const SaveLock lock(path, lock_patience);
    if (lock.busy()) {
        throw OutputLockBusy("the " + what + " " + path_for_message(path_utf8(path)) +
                             " is held by another program: the change was not written");
    }
    const FileKind kind = file_kind(path);
    if (kind == FileKind::Other) {
        throw OutputError(left_as_it_is(what, path, "not an ordinary file"));
    }
    std::optional<std::string> old_text;
    OrdinaryFile there;
    if (kind == FileKind::Ordinary) {
        there = ordinary_file(path);
        if (there.read_only) {
            throw OutputError(left_as_it_is(what, path, "the file is read-only"));
        }
        const FileRead read = read_bounded_file(path, {.cap = cap});
        if (!read.ok()) {
            throw OutputError("cannot read the " + what + " " + path_for_message(path_utf8(path)) +
                              ": " + read.reason());
        }
        old_text = read.bytes;
    }
    const std::string text = change(old_text);
    // A file of several hard links is written in place, so that each keeps it.
    if (there.links > 1) {
        write_there(path, Opening::InPlace, text, what);
    } else {
        replace_whole(path, text, there.mode, what);
    }
}
