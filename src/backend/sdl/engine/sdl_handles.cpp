// The release calls behind the owning handles.
#include "backend/sdl/engine/sdl_handles.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

// Each overload passes its object to the matching library's release call, chosen by pointer type;
// unique_ptr skips it for an empty handle. SdlSubsystem pairs a successful start with one quit.
void HandleRelease::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void HandleRelease::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

void HandleRelease::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

void HandleRelease::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void HandleRelease::operator()(_SDL_GameController* controller) const {
    SDL_GameControllerClose(controller);
}

void HandleRelease::operator()(_TTF_Font* font) const {
    TTF_CloseFont(font);
}

void HandleRelease::operator()(_FcPattern* pattern) const {
    FcPatternDestroy(pattern);
}

SdlSubsystem::SdlSubsystem(std::uint32_t flags)
    : flags_(flags), started_(SDL_InitSubSystem(flags) == 0) {}

SdlSubsystem::~SdlSubsystem() {
    // SDL counts references per subsystem, so quitting after a failed start could drop one that
    // another holder took.
    if (started_) {
        SDL_QuitSubSystem(flags_);
    }
}
