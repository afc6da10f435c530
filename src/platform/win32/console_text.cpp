// UTF-8 text turned into UTF-16 for the console.
#include "platform/win32/console_text.h"

#include "platform/win32/windows_text.h"

#include <algorithm>

// Bytes gather in pending_ until it holds a newline or a flush comes; sync() then writes every
// whole character as UTF-16, keeping a cut-off one back for later bytes.
std::streamsize ConsoleText::xsputn(const char* s, std::streamsize n) {
    pending_.append(s, static_cast<std::size_t>(n));
    if (pending_.find('\n') != std::string::npos && sync() != 0) {
        return 0;
    }
    return n;
}

int ConsoleText::sync() {
    const std::size_t whole = whole_utf8_length(pending_);
    const std::wstring wide = utf8_to_wide(std::string_view(pending_).substr(0, whole));
    // Erased before writing, so a failed write drops this text instead of repeating it.
    pending_.erase(0, whole);
    std::size_t done = 0;
    while (done < wide.size()) {
        DWORD written = 0;
        // 20000 units go as 16384, then 3616, if each call takes all it is given.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 16384));
        if (WriteConsoleW(console_, wide.data() + done, chunk, &written, nullptr) == 0 ||
            written == 0) {
            return -1;
        }
        done += written;
    }
    return 0;
}

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetConsoleMode(handle, &mode) != 0;
}
