// The standard streams of the two Windows programs: console text as UTF-16,
// and the window program's kept lines. Which program this is, the exe's own
// header says (its subsystem), so both link the same objects.
#include "platform/player_messages.h"

#include "base/line_keeper.h"
#include "platform/win32/console_text.h"

#include <windows.h>

#include <iostream>
#include <memory>
#include <optional>

namespace {

bool window_program() {
    const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI;
}

// Where standard error goes: nowhere (a double-click), or a console, a file
// or a pipe that someone reads.
bool standard_error_read() {
    const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

struct Routing {
    Routing() = default;
    Routing(const Routing&) = delete;
    Routing& operator=(const Routing&) = delete;
    // The streams get their own buffers back, written out, before these go:
    // the C++ library flushes the streams once more after every static.
    ~Routing() {
        std::cout.flush();
        std::cerr.flush();
        std::cout.rdbuf(out_before);
        std::cerr.rdbuf(error_before);
    }

    std::streambuf* out_before = std::cout.rdbuf();
    std::streambuf* error_before = std::cerr.rdbuf();
    std::optional<ConsoleText> out_console;
    std::optional<ConsoleText> error_console;
    std::optional<LineKeeper> kept;
    bool unread = false;
};

// For the whole run, from the first call on.
Routing& routing() {
    static Routing r;
    return r;
}

} // namespace

void route_player_messages() {
    Routing& r = routing();
    if (const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE); is_console(out)) {
        r.out_console.emplace(out);
        std::cout.rdbuf(&*r.out_console);
    }
    if (const HANDLE error = GetStdHandle(STD_ERROR_HANDLE); is_console(error)) {
        r.error_console.emplace(error);
        std::cerr.rdbuf(&*r.error_console);
    }
    if (window_program()) {
        r.unread = !standard_error_read();
        r.kept.emplace(r.unread ? nullptr : std::cerr.rdbuf());
        std::cerr.rdbuf(&*r.kept);
    }
}

std::vector<std::string> take_player_messages() {
    Routing& r = routing();
    return r.kept ? r.kept->take_lines() : std::vector<std::string>{};
}

bool player_messages_unread() {
    return routing().unread;
}
