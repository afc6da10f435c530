// SDL knows the program's folder on every system it runs on (on Linux from
// /proc/self/exe); it needs no SDL_Init.
#include "platform/executable_folder.h"

#include <SDL.h>

std::optional<std::filesystem::path> executable_folder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return std::nullopt;
    }
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}
