// The standard error box through SDL's message box.
#include "platform/error_box.h"

#include <SDL_messagebox.h>

#include <cstdio>

void show_error_box(const std::string& title, const std::string& message) {
    const std::string text = error_box_text(message);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0) {
        std::fprintf(stderr, "error: %s\n", text.c_str());
    }
}
