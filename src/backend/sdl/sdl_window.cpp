// The form's window through SDL video: creation, presenting, events.
#include "backend/sdl/sdl_window.h"

#include "backend/common/window_icon.h"
#include "backend/common/window_title.h"

#include "base/platform_error.h"

#include <SDL.h>

#include <algorithm>

namespace {

// Drivers that show nothing: used only when SDL_VIDEODRIVER names them.
bool shows_nothing(const char* driver) {
    // SDL gives a null name while no video driver is running, and that counts as not invisible.
    return driver != nullptr &&
           (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

// Whether the driver hint names this driver. The hint may be a comma-separated list, so its
// entries are compared whole and without regard to case: "x11,dummy" asks for dummy as well as
// x11.
bool asked_for(const char* driver) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (hint == nullptr) {
        return false;
    }
    const std::string names = hint;
    std::size_t start = 0;
    while (start <= names.size()) {
        // Without a further comma find gives npos, which min turns into the end of the string. For
        // "x11,dummy" the entries are 0 to 3 and 4 to 9; start then becomes 10, past the size of
        // 9, and the loop ends.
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

// SDL's masks cover the left and right key of each kind, so both count as the same modifier. Lock
// keys are dropped and cannot disturb a chord.
std::uint16_t chord_mods(std::uint16_t sdl_mods) {
    std::uint16_t m = 0;
    if ((sdl_mods & KMOD_CTRL) != 0) {
        m |= ModCtrl;
    }
    if ((sdl_mods & KMOD_ALT) != 0) {
        m |= ModAlt;
    }
    if ((sdl_mods & KMOD_SHIFT) != 0) {
        m |= ModShift;
    }
    return m;
}

} // namespace

SdlVideo::SdlVideo() : video_(SDL_INIT_VIDEO) {
    if (!video_.started()) {
        throw PlatformError(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    // Needs video running, since SDL has no current driver before that. If it throws, video_ is
    // already built and gives the subsystem back.
    refuse_invisible_driver();
}

namespace {

// The monitor's usable area: the screen less panels and docks, or the whole
// screen where SDL cannot tell.
MonitorArea usable_area(int display) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 && SDL_GetDisplayBounds(display, &r) != 0) {
        // No monitor to keep to: nothing is moved or shrunk.
        return MonitorArea{0, 0, 1 << 30, 1 << 30};
    }
    return MonitorArea{r.x, r.y, r.w, r.h};
}

// The application icon on the window, white as transparent. A window
// without it still plays: the icon is only set when SDL can take it.
void set_window_icon(SDL_Window* window) {
    const PixelBuffer icon = window_icon();
    const SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, icon.width(), icon.height(), 32,
                                                               SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return;
    }
    for (int y = 0; y < icon.height(); ++y) {
        // The pitch is in bytes and may include padding, so the row is found by bytes before the
        // cast to pixels.
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < icon.width(); ++x) {
            const Color c = icon.row(y)[x];
            // The top byte is alpha in this format: 0 makes the pixel transparent, 0xFF opaque.
            row[x] = c == clWhite ? 0U : 0xFF000000U | c;
        }
    }
    SDL_SetWindowIcon(window, surface.get());
}

// Where the frame goes: the place asked, from the monitor's top-left
// corner, or the middle of its usable area.
FramePlacement planned(const MonitorArea& usable, const FrameBorders& b, const MonitorArea& bounds,
                       const WindowOpening& config, int picture_w, int picture_h, int factor) {
    if (!config.centered) {
        return place_window(usable, b, picture_w, picture_h, factor, bounds.x + config.x,
                            bounds.y + config.y);
    }
    return place_window_centred(usable, b, picture_w, picture_h, factor);
}

} // namespace

SdlWindow::SdlWindow(int client_width, int client_height, const std::string& caption_utf8,
                     const WindowOpening& config)
    : NativeWindow(client_width, client_height, config), controllers_(config.bindings),
      width_(client_width), height_(client_height), client_width_(client_width),
      client_height_(client_height), asked_factor_(scale_factor_), windowed_width_(client_width),
      windowed_height_(client_height) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    const int display =
        config.display >= 0 && config.display < SDL_GetNumVideoDisplays() ? config.display : 0;
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(display, &bounds);
    usable_ = usable_area(display);
    config_ = config;
    bounds_ = MonitorArea{bounds.x, bounds.y, bounds.w, bounds.h};
    // The frame is not known before the window is shown: the client area
    // alone is kept to the monitor here, the frame too in show().
    const FramePlacement p =
        planned(usable_, FrameBorders{}, bounds_, config, width_, height_, scale_factor_);
    placed_ = p;
    scale_factor_ = p.scale_factor;
    note_ = scale_note(asked_factor_, p, usable_);
    client_width_ = width_ * scale_factor_;
    client_height_ = height_ * scale_factor_;
    windowed_width_ = client_width_;
    windowed_height_ = client_height_;
    // Resizable: the picture is placed in whatever size the player drags
    // the border to, as the scale setting says. High-DPI desktops give the
    // renderer more pixels than the window has points, and the picture is
    // scaled up to them like a resized window.
    std::uint32_t flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    if (config.maximised) {
        flags |= SDL_WINDOW_MAXIMIZED;
    }
    window_.reset(SDL_CreateWindow(window_title(caption_utf8).c_str(), p.x, p.y, client_width_,
                                   client_height_, flags));
    if (!window_) {
        throw PlatformError(std::string("cannot create the window: ") + SDL_GetError());
    }
    set_window_icon(window_.get());
    // Never smaller than the picture, unless the monitor is.
    SDL_SetWindowMinimumSize(window_.get(), std::min(width_, usable_.width),
                             std::min(height_, usable_.height));
    SDL_ShowCursor(config.fullscreen ? SDL_DISABLE : SDL_ENABLE);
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
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
}

FrameBorders SdlWindow::borders() const {
    FrameBorders b;
    // SDL's order is top, left, bottom, right. On failure the borders come back empty, which
    // fit_frame() takes as not known yet.
    if (SDL_GetWindowBordersSize(window_.get(), &b.top, &b.left, &b.bottom, &b.right) != 0) {
        return FrameBorders{};
    }
    return b;
}

// The borders may become known only some time after this, so the frame is fitted from poll() and
// not here.
void SdlWindow::show() {
    SDL_ShowWindow(window_.get());
    SDL_RaiseWindow(window_.get());
}

void SdlWindow::fit_frame() {
    const FrameBorders b = borders();
    if (b.top == 0 && b.left == 0 && b.bottom == 0 && b.right == 0) {
        return;
    }
    frame_fitted_ = true;
    if ((SDL_GetWindowFlags(window_.get()) &
         (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0) {
        return;
    }
    const FramePlacement p = planned(usable_, b, bounds_, config_, width_, height_, asked_factor_);
    if (p.scale_factor < scale_factor_) {
        scale_factor_ = p.scale_factor;
        note_ = scale_note(asked_factor_, p, usable_);
        client_width_ = width_ * scale_factor_;
        client_height_ = height_ * scale_factor_;
        windowed_width_ = client_width_;
        windowed_height_ = client_height_;
        SDL_SetWindowSize(window_.get(), client_width_, client_height_);
    }
    if (p.x != placed_.x || p.y != placed_.y) {
        // SDL places the client area; the frame goes round it.
        SDL_SetWindowPosition(window_.get(), p.x + b.left, p.y + b.top);
    }
    placed_ = p;
}

void SdlWindow::set_caption(const std::string& caption_utf8) {
    SDL_SetWindowTitle(window_.get(), window_title(caption_utf8).c_str());
}

void SdlWindow::picture_changed() {
    upload();
    repaint();
}

std::vector<KeyChange> SdlWindow::rebind_controllers(const Bindings& b) {
    return controllers_.rebind(b);
}

int SdlWindow::display_count() const {
    // SDL reports an error as a negative count, which also becomes 1 here.
    return std::max(1, SDL_GetNumVideoDisplays());
}

void SdlWindow::upload() {
    const PixelBuffer& picture = picture_.composed();
    // The last argument is the length of a row in bytes, so the composed rows must lie directly
    // one after another.
    SDL_UpdateTexture(texture_.get(), nullptr, picture.pixels().data(),
                      picture.width() * static_cast<int>(sizeof(Color)));
}

void SdlWindow::repaint() {
    int out_w = 0;
    int out_h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &out_w, &out_h);
    const PictureRect p = rect_in_window(scale_, scale_factor_, out_w, out_h, width_, height_);
    // Black around the picture; none is left when it covers the output.
    if (!picture_.painted() || p.x > 0 || p.y > 0 || p.x + p.width < out_w ||
        p.y + p.height < out_h) {
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());
    }
    if (picture_.painted()) {
        const SDL_Rect dest{p.x, p.y, p.width, p.height};
        const bool whole = p.width == width_ * p.prescale && p.height == height_ * p.prescale;
        if (!whole && p.prescale != prescale_) {
            prescaled_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                               SDL_TEXTUREACCESS_TARGET, width_ * p.prescale,
                                               height_ * p.prescale));
            prescale_ = p.prescale;
            if (prescaled_) {
                SDL_SetTextureScaleMode(prescaled_.get(), SDL_ScaleModeLinear);
            }
        }
        if (!whole && prescaled_ && SDL_SetRenderTarget(renderer_.get(), prescaled_.get()) == 0) {
            SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
            SDL_SetRenderTarget(renderer_.get(), nullptr);
            SDL_RenderCopy(renderer_.get(), prescaled_.get(), nullptr, &dest);
        } else {
            // Whole numbers, or a renderer without target textures: sharp.
            SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &dest);
        }
    }
    SDL_RenderPresent(renderer_.get());
    ++presents_;
}

void SdlWindow::toggle_fullscreen() {
    const bool to_fullscreen = !fullscreen();
    if (to_fullscreen) {
        // The state and size must be read before the switch; afterwards SDL reports those of the
        // fullscreen window.
        was_maximised_ = maximised();
        SDL_GetWindowSize(window_.get(), &windowed_width_, &windowed_height_);
    }
    SDL_SetWindowFullscreen(window_.get(), to_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_ShowCursor(to_fullscreen ? SDL_DISABLE : SDL_ENABLE);
    if (!to_fullscreen) {
        // Without a window manager nothing else puts the old size back.
        if (was_maximised_) {
            SDL_MaximizeWindow(window_.get());
        } else {
            SDL_SetWindowSize(window_.get(), windowed_width_, windowed_height_);
        }
    }
    // The output size has changed, and the game may have no new frame to present soon.
    repaint();
}

bool SdlWindow::fullscreen() const {
    // SDL's desktop-fullscreen flag is made of more than one bit, one of them shared with plain
    // fullscreen, so the whole mask is compared.
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool SdlWindow::maximised() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED) != 0;
}

bool SdlWindow::minimized() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SdlWindow::has_focus() const {
    // The focus event may never come where no window manager hands out the
    // focus; the window's own flag says it has the keyboard all the same.
    return focused_ || (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

int SdlWindow::refresh_rate_hz() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    // SDL reports a rate of 0 when the monitor's is unknown; this and any failure end in 60.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

std::uint32_t SdlWindow::id() const {
    return SDL_GetWindowID(window_.get());
}

int SdlWindow::display() const {
    // SDL answers -1 on failure, which becomes monitor 0.
    return std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
}

void SdlWindow::position(int& x, int& y) const {
    // SDL gives the client area's place; a window opens with its frame at
    // the place asked, so the frame's is the one to keep.
    SDL_GetWindowPosition(window_.get(), &x, &y);
    const FrameBorders b = borders();
    x -= b.left;
    y -= b.top;
    SDL_Rect bounds{};
    // The result counts from the monitor's corner, as planned() expects a configured place. A
    // client area at 2021,130 with borders of 1 left and 30 top, on a monitor starting at 1920,0,
    // gives 100,100.
    if (SDL_GetDisplayBounds(display(), &bounds) == 0) {
        x -= bounds.x;
        y -= bounds.y;
    }
}

// The frame's place as last planned, after fit_frame() has had its say, counted from the monitor's
// corner like position().
void SdlWindow::opened_position(int& x, int& y) const {
    x = placed_.x - bounds_.x;
    y = placed_.y - bounds_.y;
}

void SdlWindow::translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        router_.push(WindowEvent{WindowEvent::Kind::Quit});
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        router_.key(KeyPress{e.key.keysym.sym, chord_mods(e.key.keysym.mod), e.key.repeat != 0,
                             e.type == SDL_KEYDOWN});
        return;
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE:
        dropped_ = false;
        return;
    case SDL_DROPFILE:
        // The first file of a drop, as the page takes the first: one level
        // plays at a time. SDL's copy of the path is the window's to free.
        if (e.drop.file != nullptr && !dropped_) {
            dropped(e.drop.file);
            dropped_ = true;
        }
        SDL_free(e.drop.file);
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
        case SDL_WINDOWEVENT_EXPOSED:
            // No frame may come (the window may be inactive): show the last
            // one at the new size, placed as the scale setting says.
            repaint();
            return;
        default:
            return;
        }
    default:
        router_.pads(controllers_.handle(e));
        return;
    }
}

std::optional<WindowEvent> SdlWindow::poll() {
    std::optional<WindowEvent> routed = next_routed();
    SDL_Event e;
    while (!routed && SDL_PollEvent(&e) != 0) {
        translate(e);
        routed = next_routed();
    }
    if (!frame_fitted_) {
        fit_frame();
    }
    return routed;
}

std::optional<WindowEvent> SdlWindow::wait(int timeout_ms) {
    SDL_Event e;
    if (router_.empty() && SDL_WaitEventTimeout(&e, timeout_ms) != 0) {
        translate(e);
    }
    return poll();
}
