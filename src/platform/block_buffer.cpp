// Gathering the output files' bytes and handing them on.
#include "platform/block_buffer.h"

// Gathers stream output in pending_ and passes it to write_out in one piece: overflow and xsputn
// only append, and sync drains on a flush. Once a write fails, failed_ stays set and every later
// call reports failure.
bool BlockBuffer::drain() {
    if (!failed_ && !pending_.empty()) {
        failed_ = !write_out(pending_.data(), pending_.size());
        // Cleared after a failed write too, so those bytes are dropped and not retried.
        pending_.clear();
    }
    return !failed_;
}

BlockBuffer::int_type BlockBuffer::overflow(int_type ch) {
    if (failed_) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        pending_ += traits_type::to_char_type(ch);
    }
    return traits_type::not_eof(ch);
}

std::streamsize BlockBuffer::xsputn(const char* s, std::streamsize n) {
    if (failed_) {
        return 0;
    }
    pending_.append(s, static_cast<std::size_t>(n));
    return n;
}

int BlockBuffer::sync() {
    // With blocks_ set, 65535 pending bytes stay and 65536 go out; a shorter tail needs a direct
    // drain().
    if (blocks_ && pending_.size() < BlockBytes) {
        return failed_ ? -1 : 0;
    }
    return drain() ? 0 : -1;
}
