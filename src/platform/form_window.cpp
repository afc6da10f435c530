// The form's window through SDL video: creation, presenting, events.
#include "platform/form_window.h"

#include "platform/keymap.h"
#include "platform/platform_error.h"

#include <SDL.h>

FormWindow::FormWindow(int client_width, int client_height, const std::string& caption_utf8)
    : width_(client_width), height_(client_height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw PlatformError(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    window_ = SDL_CreateWindow(caption_utf8.c_str(), Left, Top, client_width, client_height,
                               SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        throw PlatformError(std::string("cannot create the window: ") + SDL_GetError());
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (renderer_ == nullptr) {
        throw PlatformError(std::string("cannot create a renderer: ") + SDL_GetError());
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 client_width, client_height);
    if (texture_ == nullptr) {
        throw PlatformError(std::string("cannot create the window texture: ") + SDL_GetError());
    }
}

FormWindow::~FormWindow() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void FormWindow::show() {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
}

void FormWindow::set_caption(const std::string& caption_utf8) {
    SDL_SetWindowTitle(window_, caption_utf8.c_str());
}

void FormWindow::present(const PixelBuffer& picture) {
    SDL_UpdateTexture(texture_, nullptr, picture.pixels().data(),
                      picture.width() * static_cast<int>(sizeof(Color)));
    int out_w = 0;
    int out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    SDL_Rect dest{(out_w - width_) / 2, (out_h - height_) / 2, width_, height_};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
}

int FormWindow::refresh_rate_hz() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

std::optional<WindowEvent> FormWindow::translate(const void* sdl_event) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdl_event);
    switch (e.type) {
    case SDL_QUIT:
        return WindowEvent{WindowEvent::Kind::Quit};
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const std::uint16_t vk = virtual_key_from_sdl(e.key.keysym.sym);
        if (vk == 0) {
            return std::nullopt;
        }
        return WindowEvent{e.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown
                                                 : WindowEvent::Kind::KeyUp,
                           vk};
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            focused_ = true;
            return WindowEvent{WindowEvent::Kind::FocusGained};
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            focused_ = false;
            return WindowEvent{WindowEvent::Kind::FocusLost};
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<WindowEvent> FormWindow::poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (auto w = translate(&e)) {
            return w;
        }
    }
    return std::nullopt;
}

std::optional<WindowEvent> FormWindow::wait(int timeout_ms) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeout_ms) == 0) {
        return std::nullopt;
    }
    if (auto w = translate(&e)) {
        return w;
    }
    return poll();
}
