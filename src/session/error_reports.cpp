// Counting repeated error reports.
#include "session/error_reports.h"

#include "base/message_text.h"

// Shows a message the first time it comes and only counts it after that, writing any outstanding
// counts to the log before the next new message is shown.
RepeatedErrors::RepeatedErrors(std::function<void(const std::string&)> show, std::ostream& log)
    : show_(std::move(show)), log_(log) {}

void RepeatedErrors::report(const std::string& message) {
    if (const auto seen = repeats_.find(message); seen != repeats_.end()) {
        ++seen->second;
        return;
    }
    finish();
    const auto added = repeats_.emplace(message, 0).first;
    // Map nodes stay in place on later insertions and none is erased here, so the pointer to the
    // key remains valid.
    order_.push_back(&added->first);
    show_(message);
}

void RepeatedErrors::finish() {
    for (const std::string* message : order_) {
        long long& repeats = repeats_.at(*message);
        if (repeats > 0) {
            log_ << "towngame: the error " << quoted_for_message(*message) << " came " << repeats
                 << " more time" << (repeats == 1 ? "" : "s") << '\n'
                 << std::flush;
            repeats = 0;
        }
    }
}
