// Keeping the lines written to a stream.
#include "base/line_keeper.h"

#include <utility>

std::vector<std::string> LineKeeper::take_lines() {
    return std::exchange(lines_, {});
}

std::streamsize LineKeeper::xsputn(const char* s, std::streamsize n) {
    for (std::streamsize i = 0; i < n; ++i) {
        if (s[i] != '\n') {
            partial_ += s[i];
            continue;
        }
        if (!partial_.empty() && partial_.back() == '\r') {
            partial_.pop_back();
        }
        lines_.push_back(std::exchange(partial_, {}));
    }
    // Kept whatever happens onward: the user sees it either way.
    if (onward_ != nullptr) {
        onward_->sputn(s, n);
    }
    return n;
}

int LineKeeper::sync() {
    return onward_ != nullptr ? onward_->pubsync() : 0;
}
