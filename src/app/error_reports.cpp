// Counting repeated error reports.
#include "app/error_reports.h"

#include "base/message_text.h"

// Compares a message only with the one before: A, A, B, A shows three and logs one repeat.
RepeatedErrors::RepeatedErrors(std::function<void(const std::string&)> show, std::ostream& log)
    : show_(std::move(show)), log_(log) {}

void RepeatedErrors::report(const std::string& message) {
    // Without any_, an empty first message would equal the initial last_ and stay unshown.
    if (any_ && message == last_) {
        ++repeats_;
        return;
    }
    finish();
    any_ = true;
    last_ = message;
    show_(message);
}

void RepeatedErrors::finish() {
    if (repeats_ > 0) {
        log_ << "towngame: the error " << quoted_for_message(last_) << " came " << repeats_
             << " more time" << (repeats_ == 1 ? "" : "s") << '\n'
             << std::flush;
        // last_ is kept, so the same error reported next is counted, not shown again.
        repeats_ = 0;
    }
}
