// Test support: the client area an SDL window last presented, read back
// from its renderer (overlay and menu included).
#pragma once

#include "base/pixel_buffer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

inline PixelBuffer presented(std::uint32_t window_id) {
    SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(window_id));
    PixelBuffer out(745, 574);
    if (renderer == nullptr ||
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, out.row(0),
                             745 * static_cast<int>(sizeof(Color))) != 0) {
        ADD_FAILURE() << "cannot read the presented picture: " << SDL_GetError();
    }
    return out;
}
