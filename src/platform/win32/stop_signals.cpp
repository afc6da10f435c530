// The console's stop events as the stop signals: Ctrl+C and Ctrl+Break are
// SIGINT, closing the console window, logging off and shutting down SIGTERM.
// The handler runs on a thread of the system's; for a closing console it
// holds that thread until the game has finished the tick at hand and
// exited, since the process ends as soon as the handler returns. Nothing of
// the Windows build changes the console's handlers, so StopSignalHandling,
// which keeps them around SDL, has no part here.
#include "platform/stop_signals.h"

#include <windows.h>

#include <atomic>
#include <csignal>

namespace {

std::atomic<int> caught{0};

BOOL WINAPI note(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        caught = SIGINT;
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        caught = SIGTERM;
        // The main thread's exit ends the process, this thread with it; the
        // system ends it anyway after its grace period.
        Sleep(INFINITE);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void catch_stop_signals() {
    SetConsoleCtrlHandler(note, TRUE);
}

int stop_signal() {
    return caught;
}

// Windows has no hang-up signal: closing the console is a stop event above.
void hang_up_as_terminate() {}
