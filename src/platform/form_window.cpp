// The form's window through SDL video: creation, presenting, events.
#include "platform/form_window.h"

#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/integer_scale.h"
#include "platform/keymap.h"
#include "platform/platform_error.h"

#include "platform/surface_canvas.h"

#include <SDL.h>

#include <algorithm>

namespace {

// Drivers that show nothing: used only when SDL_VIDEODRIVER names them.
bool shows_nothing(const char* driver) {
    // Null means that no driver is current; it must be ruled out before the names are compared.
    return driver != nullptr &&
           (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

// Walks the hint's comma-separated names without regard to case. With "x11,dummy" the first name
// is cut at 0 to 3, the second at 4 to 9, and start 10 then ends the loop.
bool asked_for(const char* driver) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (hint == nullptr) {
        return false;
    }
    const std::string names = hint;
    std::size_t start = 0;
    while (start <= names.size()) {
        // After the last comma find() gives npos; capped to the length, it makes the next start
        // pass the end. Uncapped, npos + 1 would wrap to 0 and the walk would begin again.
        const std::size_t end = std::min(names.find(',', start), names.size());
        if (SDL_strcasecmp(names.substr(start, end - start).c_str(), driver) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

void refuse_invisible_driver() {
    if (const char* driver = SDL_GetCurrentVideoDriver();
        shows_nothing(driver) && !asked_for(driver)) {
        throw PlatformError("no display found (set DISPLAY, or use --headless)");
    }
}

} // namespace

void FormWindow::check_display() {
    const SdlSubsystem video(SDL_INIT_VIDEO);
    if (!video.started()) {
        throw PlatformError(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    refuse_invisible_driver();
}

// Each step needs the one before: video, window, renderer, texture. A throw on the way releases
// the members already made, since they own their handles.
FormWindow::FormWindow(int client_width, int client_height, const std::string& caption_utf8)
    : video_(SDL_INIT_VIDEO), width_(client_width), height_(client_height),
      shown_(client_width, client_height, clBlack) {
    if (!video_.started()) {
        throw PlatformError(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    refuse_invisible_driver();
    // SDL reads this hint when a texture is created, so it is set before the first one. "0" picks
    // nearest-pixel sampling, which keeps whole-number scaling sharp.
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
    // Presenting in step with the display is tried first; a system that cannot do so gets a
    // renderer without it before the constructor gives up.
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

// The picture must be width_ by height_: the null rectangle updates the whole texture, so SDL
// reads that many rows and columns from the pixels. The copy in shown_ serves last_picture()
// alone; repaint() draws from the texture.
void FormWindow::present(const PixelBuffer& picture) {
    shown_ = picture;
    SDL_UpdateTexture(texture_.get(), nullptr, picture.pixels().data(),
                      picture.width() * static_cast<int>(sizeof(Color)));
    // Set before repaint(), which otherwise leaves the picture out and shows black.
    painted_ = true;
    repaint();
}

void FormWindow::repaint() {
    int out_w = 0;
    int out_h = 0;
    // Asked afresh on each repaint and in pixels, not window points. A 640 by 480 picture on 1920
    // by 1080 gets scale min(3, 2) = 2, so it is 1280 by 960 at x 320, y 60.
    SDL_GetRendererOutputSize(renderer_.get(), &out_w, &out_h);
    const ScaledPicture p = integer_scale(out_w, out_h, width_, height_);
    const SDL_Rect dest{p.x, p.y, p.width, p.height};
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    if (painted_) {
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &dest);
    }
    // The time is looked at only here, so an expired line stays on the screen until the next
    // repaint.
    if (overlay_ && monotonic_us() < overlay_until_us_) {
        // Along the picture's bottom edge, scaled with it.
        const int scale = std::max(1, p.width / width_);
        // With scale 2, a picture at y 60 that is 960 high and a strip 20 high, the line starts at
        // 60 + 960 - 40 = 980 and ends where the picture does.
        const SDL_Rect line{p.x, p.y + p.height - overlay_height_ * scale, overlay_width_ * scale,
                            overlay_height_ * scale};
        SDL_RenderCopy(renderer_.get(), overlay_.get(), nullptr, &line);
    }
    SDL_RenderPresent(renderer_.get());
}

void FormWindow::show_overlay(const std::string& text, std::int64_t until_us) {
    // Black text on pale yellow, drawn with the canvas's font on a picture
    // of its own.
    const Color paper = rgb(255, 255, 200);
    // The strip's height depends on the font, and a canvas needs a picture to be made on, so a
    // single pixel serves for measuring.
    PixelBuffer measure(1, 1);
    const int height = TDirectDrawSurfaceCanvas(measure).text_height() + 4;
    PixelBuffer strip(width_, height, paper);
    TDirectDrawSurfaceCanvas canvas(strip);
    canvas.set_brush_color(paper);
    canvas.text_out(4, 2, utf8_to_cp1252(text));
    // The earlier line's texture is given up here even when the new one cannot be made; repaint()
    // then finds no overlay and draws the picture alone.
    overlay_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STATIC, strip.width(), strip.height()));
    if (!overlay_) {
        return;
    }
    SDL_UpdateTexture(overlay_.get(), nullptr, strip.pixels().data(),
                      strip.width() * static_cast<int>(sizeof(Color)));
    overlay_width_ = strip.width();
    overlay_height_ = strip.height();
    overlay_until_us_ = until_us;
    repaint();
}

void FormWindow::toggle_fullscreen() {
    const bool to_fullscreen = !fullscreen();
    // The desktop kind keeps the display's mode, so the picture is scaled to it by repaint()
    // instead of the mode being changed.
    SDL_SetWindowFullscreen(window_.get(), to_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!to_fullscreen) {
        // Without a window manager nothing else puts the old size back.
        SDL_SetWindowSize(window_.get(), width_, height_);
    }
    repaint();
}

void FormWindow::keep_fixed_size() {
    const std::uint32_t flags = SDL_GetWindowFlags(window_.get());
    // Either bit is enough to leave the size alone, as a maximised or full-screen window is meant
    // to be larger than the picture.
    if ((flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0) {
        return;
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    // Setting the size brings another size event and so another check; the comparison ends that
    // round once the size is right.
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
    // SDL gives a negative index on failure and a rate of 0 when the display does not state one;
    // both lead to the fallback.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

std::uint32_t FormWindow::id() const {
    return SDL_GetWindowID(window_.get());
}

// A key-down that starts a window command is noted in command_keys_, and its repeats and key-up
// are swallowed. Other keys go on to the virtual-key lookup.
void FormWindow::translate_key(const SDL_Event& e) {
    const SDL_Keycode sym = e.key.keysym.sym;
    if (e.type == SDL_KEYUP) {
        // Erasing the key also lets its next press start a command again. The key-up is matched by
        // key alone, so Alt may be released before Enter.
        if (command_keys_.erase(sym) > 0) {
            return;
        }
    } else if (command_keys_.count(sym) > 0) {
        return;
    } else if (e.key.repeat == 0) {
        // Only a first press can start a command: with Enter already held, pressing Alt does not
        // turn Enter's repeats into Alt+Enter.
        const WindowCommand c = window_command(sym, (e.key.keysym.mod & KMOD_ALT) != 0);
        if (c != WindowCommand::None) {
            command_keys_.insert(sym);
            if (c == WindowCommand::Screenshot) {
                pending_.push_back(WindowEvent{WindowEvent::Kind::Screenshot});
            } else {
                // Done at once, with no event queued, so the message loop never hears of it.
                toggle_fullscreen();
            }
            return;
        }
    }
    const std::uint16_t vk = virtual_key_from_sdl(sym);
    // Zero means the key has no virtual-key code, and nothing is queued. Repeats of ordinary keys
    // do pass, each as another KeyDown.
    if (vk != 0) {
        pending_.push_back(WindowEvent{
            e.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp, vk});
    }
}

// Adds to pending_ or changes the window's own state. Many SDL events queue nothing, so callers
// must not expect an event from each call.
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
    // Stops at the first SDL event that queues something, leaving the rest with SDL for later
    // calls, and skips over those that queue nothing.
    while (pending_.empty() && SDL_PollEvent(&e) != 0) {
        translate(e);
    }
    // Nothing pending here means SDL's queue has run dry, so a maximise reported after its new
    // size has been seen by now.
    if (pending_.empty() && size_check_pending_) {
        size_check_pending_ = false;
        keep_fixed_size();
    }
    return next_pending();
}

std::optional<WindowEvent> FormWindow::wait(int timeout_ms) {
    SDL_Event e;
    // Does not wait when an event is already queued. An SDL event that queues nothing also ends
    // the wait, so an empty result can come before the timeout.
    if (pending_.empty() && SDL_WaitEventTimeout(&e, timeout_ms) != 0) {
        translate(e);
    }
    // Takes up whatever else has arrived and runs the delayed size check, also after a timeout.
    return poll();
}
