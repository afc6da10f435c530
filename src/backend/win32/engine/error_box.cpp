// The standard error box through MessageBoxW: the UTF-8 title and message
// (the German texts come from our code page) as UTF-16.
#include "engine/error_box.h"

#include "platform/win32/windows_text.h"

#include <windows.h>

#include <cstdio>

void show_error_box(const std::string& title, const std::string& message) {
    const std::string text = error_box_text(message);
    const std::wstring wide_title = utf8_to_wide(title);
    const std::wstring wide_text = utf8_to_wide(text);
    if (MessageBoxW(nullptr, wide_text.c_str(), wide_title.c_str(),
                    MB_OK | MB_ICONERROR | MB_TASKMODAL) == 0) {
        std::fprintf(stderr, "error: %s\n", text.c_str());
    }
}
