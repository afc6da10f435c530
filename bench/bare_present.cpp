// The yardstick of the window benchmark: a bare SDL program that uploads
// and presents a 745 by 574 streaming texture 60 times a second, as a game
// loop that presents every frame does. Runs until closed (or SIGTERM).
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <vector>

// Puts SDL video, one window, its renderer and one streaming texture in place, then repeats one
// path: drain the events, upload the same pixel array, draw it, present it, and sleep until the
// next deadline. The deadline `next` carries the pace from one pass to the next.
int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "towngame_bare_present: %s\n", SDL_GetError());
        return 1;
    }
    constexpr int W = 745;
    constexpr int H = 574;
    SDL_Window* window = SDL_CreateWindow("bare", 337, 121, W, H, 0);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    SDL_Texture* texture =
        renderer != nullptr
            ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, W, H)
            : nullptr;
    // One test covers all three creations: each is skipped when the one before gave null, so a
    // failed window or renderer ends here too.
    if (texture == nullptr) {
        std::fprintf(stderr, "towngame_bare_present: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(W) * H, 0x336699);
    const std::uint64_t period = SDL_GetPerformanceFrequency() / 60;
    std::uint64_t next = SDL_GetPerformanceCounter();
    for (bool running = true; running;) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            running = running && e.type != SDL_QUIT;
        }
        SDL_UpdateTexture(texture, nullptr, pixels.data(), W * 4);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        next += period;
        const std::uint64_t now = SDL_GetPerformanceCounter();
        if (next > now) {
            // Whole milliseconds only, so 16.67 ms left becomes a 16 ms sleep. The lost fraction
            // does not add up, because `next` moves by the full period.
            SDL_Delay(
                static_cast<std::uint32_t>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
        } else {
            // After a late frame the schedule restarts from now; otherwise the loop would rush
            // frames to catch up.
            next = now;
        }
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
