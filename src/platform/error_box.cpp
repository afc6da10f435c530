// The standard error box through SDL's message box.
#include "platform/error_box.h"

#include <SDL_messagebox.h>

#include <cstdio>

std::string error_box_text(const std::string& message) {
    if (message.empty()) {
        return message;
    }
    // Compare the last character, not the last UTF-8 byte: find its start.
    std::size_t start = message.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(message[start]) & 0xC0) == 0x80) {
        --start;
    }
    const unsigned char lead = static_cast<unsigned char>(message[start]);
    if (lead > '.') {
        return message + ".";
    }
    return message;
}

void show_error_box(const std::string& title, const std::string& message) {
    const std::string text = error_box_text(message);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0) {
        std::fprintf(stderr, "error: %s\n", text.c_str());
    }
}
