// The form's window through SDL video: creation, presenting, events.
#include "platform/form_window.h"

#include "platform/integer_scale.h"
#include "platform/keymap.h"
#include "platform/platform_error.h"

#include <SDL.h>

FormWindow::FormWindow(int client_width, int client_height, const std::string& caption_utf8)
    : video_(SDL_INIT_VIDEO), width_(client_width), height_(client_height) {
    if (!video_.started()) {
        throw PlatformError(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Resizable only so that window managers offer to maximise it; any other
    // size is put back (keep_fixed_size), so the border stays fixed. High-DPI
    // desktops give the renderer more pixels than the window has points, and
    // the picture is scaled up to them like a maximised window.
    window_.reset(
        SDL_CreateWindow(caption_utf8.c_str(), Left, Top, client_width, client_height,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE));
    if (!window_) {
        throw PlatformError(std::string("cannot create the window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window_.get(), client_width, client_height);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_PRESENTVSYNC));
    if (!renderer_) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    }
    if (!renderer_) {
        throw PlatformError(std::string("cannot create a renderer: ") + SDL_GetError());
    }
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, client_width, client_height));
    if (!texture_) {
        throw PlatformError(std::string("cannot create the window texture: ") + SDL_GetError());
    }
}

void FormWindow::show() {
    SDL_ShowWindow(window_.get());
    SDL_RaiseWindow(window_.get());
}

void FormWindow::set_caption(const std::string& caption_utf8) {
    SDL_SetWindowTitle(window_.get(), caption_utf8.c_str());
}

void FormWindow::present(const PixelBuffer& picture) {
    SDL_UpdateTexture(texture_.get(), nullptr, picture.pixels().data(),
                      picture.width() * static_cast<int>(sizeof(Color)));
    painted_ = true;
    repaint();
}

void FormWindow::repaint() {
    int out_w = 0;
    int out_h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &out_w, &out_h);
    const ScaledPicture p = integer_scale(out_w, out_h, width_, height_);
    const SDL_Rect dest{p.x, p.y, p.width, p.height};
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    if (painted_) {
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &dest);
    }
    SDL_RenderPresent(renderer_.get());
}

void FormWindow::toggle_fullscreen() {
    const bool to_fullscreen = !fullscreen();
    SDL_SetWindowFullscreen(window_.get(), to_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!to_fullscreen) {
        // Without a window manager nothing else puts the old size back.
        SDL_SetWindowSize(window_.get(), width_, height_);
    }
    repaint();
}

void FormWindow::keep_fixed_size() {
    const std::uint32_t flags = SDL_GetWindowFlags(window_.get());
    if ((flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0) {
        return;
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    if (w != width_ || h != height_) {
        SDL_SetWindowSize(window_.get(), width_, height_);
    }
}

bool FormWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool FormWindow::has_focus() const {
    // The focus event may never come where no window manager hands out the
    // focus; the window's own flag says it has the keyboard all the same.
    return focused_ || (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

int FormWindow::refresh_rate_hz() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

std::uint32_t FormWindow::id() const {
    return SDL_GetWindowID(window_.get());
}

void FormWindow::translate_key(const SDL_Event& e) {
    const SDL_Keycode sym = e.key.keysym.sym;
    if (e.type == SDL_KEYUP) {
        if (command_keys_.erase(sym) > 0) {
            return;
        }
    } else if (command_keys_.count(sym) > 0) {
        return;
    } else if (e.key.repeat == 0) {
        const WindowCommand c = window_command(sym, (e.key.keysym.mod & KMOD_ALT) != 0);
        if (c != WindowCommand::None) {
            command_keys_.insert(sym);
            if (c == WindowCommand::Screenshot) {
                pending_.push_back(WindowEvent{WindowEvent::Kind::Screenshot});
            } else {
                toggle_fullscreen();
            }
            return;
        }
    }
    const std::uint16_t vk = virtual_key_from_sdl(sym);
    if (vk != 0) {
        pending_.push_back(WindowEvent{
            e.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp, vk});
    }
}

void FormWindow::translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        pending_.push_back(WindowEvent{WindowEvent::Kind::Quit});
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translate_key(e);
        return;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Checked once the events at hand are in: a window manager may
            // report the new size before it reports the window maximised.
            size_check_pending_ = true;
            repaint();
            return;
        case SDL_WINDOWEVENT_EXPOSED:
            // No frame may come (the window may be inactive): show the last
            // one at the new size.
            repaint();
            return;
        default:
            return;
        }
    default:
        for (const KeyChange& k : gamepads_.handle(e)) {
            pending_.push_back(
                WindowEvent{k.down ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp, k.key});
        }
        return;
    }
}

std::optional<WindowEvent> FormWindow::next_pending() {
    if (pending_.empty()) {
        return std::nullopt;
    }
    const WindowEvent w = pending_.front();
    pending_.pop_front();
    return w;
}

std::optional<WindowEvent> FormWindow::poll() {
    SDL_Event e;
    while (pending_.empty() && SDL_PollEvent(&e) != 0) {
        translate(e);
    }
    if (pending_.empty() && size_check_pending_) {
        size_check_pending_ = false;
        keep_fixed_size();
    }
    return next_pending();
}

std::optional<WindowEvent> FormWindow::wait(int timeout_ms) {
    SDL_Event e;
    if (pending_.empty() && SDL_WaitEventTimeout(&e, timeout_ms) != 0) {
        translate(e);
    }
    return poll();
}
