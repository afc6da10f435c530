// The console the exe was started with, hidden when it is the exe's own.
#include "backend/win32/console.h"

#include <windows.h>

void hide_own_console() {
    DWORD processes[2];
    const HWND console = GetConsoleWindow();
    if (console != nullptr && GetConsoleProcessList(processes, 2) == 1) {
        ShowWindow(console, SW_HIDE);
    }
}
