// The form's window through Win32: creation, drawing, messages.
#include "backend/win32/win32_window.h"

#include "backend/common/key_translation.h"
#include "backend/win32/dpi_awareness.h"
#include "base/platform_error.h"
#include "platform/win32/windows_text.h"

#include <algorithm>

namespace {

// Opens a native window, feeds its messages to the router as events, and draws the composed
// picture into its client area. CreateWindowExW carries the object's pointer to the static
// procedure, which stores it with the window and passes messages to handle once hwnd_ is set. poll
// hands out events already routed, then takes messages until one makes an event, and reads the
// controllers only when none did. WM_PAINT and repaint draw through the same paint. The monitor
// list is built afresh at each use, primary first, and display numbers are indexes into it.
const wchar_t* const ClassName = L"TForm1";

// A fixed border that may still be maximised.
constexpr DWORD WindowedStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;

// GetKeyState answers as of the last message taken from the queue, so the modifiers belong to the
// key message in hand, not to the keyboard at this instant. The high bit means down; the low bit
// is only the toggle state.
std::uint16_t held_mods() {
    std::uint16_t m = 0;
    if ((GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        m |= ModCtrl;
    }
    if ((GetKeyState(VK_MENU) & 0x8000) != 0) {
        m |= ModAlt;
    }
    if ((GetKeyState(VK_SHIFT) & 0x8000) != 0) {
        m |= ModShift;
    }
    return m;
}

struct Monitors {
    std::vector<RECT> bounds;
};

BOOL CALLBACK add_monitor(HMONITOR, HDC, LPRECT rect, LPARAM data) {
    // The Win32 API hands the caller's pointer back as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    reinterpret_cast<Monitors*>(data)->bounds.push_back(*rect);
    // FALSE would end the enumeration after this monitor.
    return TRUE;
}

// Every monitor's rectangle, the primary one first.
std::vector<RECT> monitor_bounds() {
    Monitors m;
    EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&m));
    // The primary monitor's corner is the origin of the virtual screen. The stable partition
    // leaves the others in the order Windows lists them.
    std::stable_partition(m.bounds.begin(), m.bounds.end(),
                          [](const RECT& r) { return r.left == 0 && r.top == 0; });
    // Callers take front() without a check, so the list must never be empty.
    if (m.bounds.empty()) {
        m.bounds.push_back(
            RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    }
    return m.bounds;
}

// The work area leaves out the taskbar. When the query fails, the primary screen's full size
// stands in, at 0, 0.
MonitorArea work_area_near(const RECT& frame) {
    MONITORINFO m{};
    m.cbSize = sizeof m;
    if (GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &m) == 0) {
        return MonitorArea{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    return MonitorArea{m.rcWork.left, m.rcWork.top, m.rcWork.right - m.rcWork.left,
                       m.rcWork.bottom - m.rcWork.top};
}

// The frame Windows draws around the client area of a window of `style`.
FrameBorders frame_borders(DWORD style) {
    // An empty client rectangle grows outwards, so left and top come back negative: {-8, -31, 8,
    // 8} gives borders of 31, 8, 8 and 8, in the order top, left, bottom, right.
    RECT around{0, 0, 0, 0};
    AdjustWindowRectEx(&around, style, FALSE, 0);
    return FrameBorders{-around.top, -around.left, around.bottom, around.right};
}

// The frame's width and height around the picture times `factor`.
SIZE frame_size(const FrameBorders& b, int picture_w, int picture_h, int factor) {
    // Only the picture is scaled, not the borders: 640x480 at factor 2, with 31 on top and 8 on
    // the other sides, makes a frame of 1296x999.
    return SIZE{picture_w * factor + b.left + b.right, picture_h * factor + b.top + b.bottom};
}

// Stretches p to w by h at x, y. How pixels are merged or repeated depends on the stretch mode,
// which the caller must set on dc first. Rows of 32-bit pixels need no padding.
void draw_bits(HDC dc, int x, int y, int w, int h, const PixelBuffer& p) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = p.width();
    // Top-down rows, as the buffer holds them; 0x00RRGGBB is BI_RGB's order.
    info.bmiHeader.biHeight = -p.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    StretchDIBits(dc, x, y, w, h, 0, 0, p.width(), p.height(), p.pixels().data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
}

} // namespace

Win32Window::Win32Window(int client_width, int client_height, const std::string& caption_utf8,
                         const WindowOpening& config)
    : NativeWindow(client_width, client_height, config), controllers_(config.bindings),
      width_(client_width), height_(client_height), style_(WindowedStyle),
      open_maximised_(config.maximised), prescaled_(1, 1) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = ClassName;
    // A class registered earlier in this process is as good: the procedure finds its object
    // through the window, not through the class.
    if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        throw PlatformError("cannot register the window class: " + system_reason(GetLastError()));
    }
    const FrameBorders borders = frame_borders(style_);
    const FramePlacement p = opening_place(config, borders);
    // The factor the placement settled on replaces the asked one, so that paint draws at the scale
    // the frame is sized for.
    if (scale_ == ScaleMode::Fixed) {
        scale_factor_ = p.scale_factor;
    }
    const SIZE frame = frame_size(borders, width_, height_, p.scale_factor);
    const std::wstring caption = utf8_to_wide(caption_utf8);
    hwnd_ = CreateWindowExW(0, ClassName, caption.c_str(), style_, p.x, p.y, frame.cx, frame.cy,
                            nullptr, nullptr, instance, this);
    if (hwnd_ == nullptr) {
        throw PlatformError("cannot create the window: " + system_reason(GetLastError()));
    }
    // A level or map dropped from Explorer comes as WM_DROPFILES.
    DragAcceptFiles(hwnd_, TRUE);
    // This must come after hwnd_ is set, since the switch works on the window and saves its
    // placement to return to.
    if (config.fullscreen) {
        toggle_fullscreen();
    }
}

FramePlacement Win32Window::opening_place(const WindowOpening& config,
                                          const FrameBorders& borders) {
    const std::vector<RECT> monitors = monitor_bounds();
    const RECT& on =
        config.display >= 0 && static_cast<std::size_t>(config.display) < monitors.size()
            ? monitors[static_cast<std::size_t>(config.display)]
            : monitors.front();
    // The place is the client area's, as the form gave it; the frame goes
    // around it. It is kept to the work area of the monitor nearest to it.
    const int asked_x = on.left + config.x - borders.left;
    const int asked_y = on.top + config.y - borders.top;
    const int asked = scale_ == ScaleMode::Fixed ? scale_factor_ : 1;
    // Unless a whole number is asked, the window follows the monitor's: the next
    // whole number up from 125 or 150 per cent, where it fits.
    const int percent = monitor_scale_percent(POINT{asked_x + borders.left, asked_y + borders.top});
    // The integer division rounds up: 100 gives 199 / 100 = 1, 125 gives 224 / 100 = 2, and 200
    // gives 299 / 100 = 2.
    const int factor = scale_ == ScaleMode::Fixed ? asked : std::max(1, (percent + 99) / 100);
    const SIZE asked_size = frame_size(borders, width_, height_, factor);
    const RECT asked_frame{asked_x, asked_y, asked_x + asked_size.cx, asked_y + asked_size.cy};
    // A centred window stays on the display asked for. Otherwise the asked place decides, and it
    // may lie nearest to another monitor.
    const MonitorArea usable = work_area_near(config.centered ? on : asked_frame);
    const FramePlacement p =
        config.centered ? place_window_centred(usable, borders, width_, height_, factor)
                        : place_window(usable, borders, width_, height_, factor, asked_x, asked_y);
    note_ = scale_note(asked, p, usable);
    return p;
}

Win32Window::~Win32Window() {
    // DestroyWindow sends further messages. With the pointer cleared first they go to
    // DefWindowProcW and not to an object being destroyed.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
}

void Win32Window::show() {
    ShowWindow(hwnd_, open_maximised_ ? SW_SHOWMAXIMIZED : SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetFocus(hwnd_);
}

void Win32Window::set_caption(const std::string& caption_utf8) {
    SetWindowTextW(hwnd_, utf8_to_wide(caption_utf8).c_str());
}

// The releases of keys the controllers still held go back to the caller; they are not put through
// the router here.
std::vector<KeyChange> Win32Window::rebind_controllers(const Bindings& b) {
    return controllers_.rebind(b);
}

int Win32Window::display_count() const {
    return static_cast<int>(monitor_bounds().size());
}

void Win32Window::paint(HDC dc) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    // A minimised window has an empty client area; the picture's rectangle is still worked out for
    // at least 1x1.
    const int out_w = std::max(1, static_cast<int>(client.right));
    const int out_h = std::max(1, static_cast<int>(client.bottom));
    const PictureRect p = rect_in_window(scale_, scale_factor_, out_w, out_h, width_, height_);
    // Black around the picture.
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // The four bands surround the picture without touching it, since blacking out the whole area
    // first would flicker. A 640x480 picture at 180, 110 in a 1000x700 window leaves 110 rows
    // above and below, and 180 columns at each side for the picture's rows only.
    const RECT bands[] = {{0, 0, out_w, p.y},
                          {0, p.y + p.height, out_w, out_h},
                          {0, p.y, p.x, p.y + p.height},
                          {p.x + p.width, p.y, out_w, p.y + p.height}};
    for (const RECT& band : bands) {
        // Where the picture reaches or passes an edge, the band there is empty or inverted and is
        // skipped.
        if (band.right > band.left && band.bottom > band.top) {
            FillRect(dc, &band, black);
        }
    }
    if (!picture_.painted()) {
        const RECT all{0, 0, out_w, out_h};
        FillRect(dc, &all, black);
        return;
    }
    // With a prescale of 2, a 640x480 picture shown at 1280x960 is whole and goes straight to the
    // screen. Shown at 900x675 it is first enlarged to 1280x960 and then shrunk.
    const bool whole = p.width == width_ * p.prescale && p.height == height_ * p.prescale;
    if (whole) {
        SetStretchBltMode(dc, COLORONCOLOR);
        draw_bits(dc, p.x, p.y, p.width, p.height, picture_.composed());
        return;
    }
    // Fit: sharp to the next whole number, then smoothed down, as the SDL
    // window draws it.
    const int pw = width_ * p.prescale;
    const int ph = height_ * p.prescale;
    // The enlarged buffer is kept between paints and made anew only when its size changes.
    if (prescaled_.width() != pw || prescaled_.height() != ph) {
        prescaled_ = PixelBuffer(pw, ph);
    }
    const PixelBuffer& shown = picture_.composed();
    for (int y = 0; y < ph; ++y) {
        // Integer division repeats each source pixel: with a prescale of 2, rows 0 and 1 both come
        // from source row 0, and columns likewise.
        const Color* from = shown.row(y / p.prescale);
        Color* to = prescaled_.row(y);
        for (int x = 0; x < pw; ++x) {
            to[x] = from[x / p.prescale];
        }
    }
    SetStretchBltMode(dc, HALFTONE);
    // Windows asks for the brush origin to be set after HALFTONE is chosen, or the brushes may be
    // misaligned.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    draw_bits(dc, p.x, p.y, p.width, p.height, prescaled_);
}

void Win32Window::repaint() {
    if (const HDC dc = GetDC(hwnd_)) {
        paint(dc);
        ReleaseDC(hwnd_, dc);
    }
}

void Win32Window::toggle_fullscreen() {
    if (!fullscreen_) {
        // The placement must be saved before style and size change, because it is what the way
        // back restores, a maximised state included. Windows requires length to be filled in
        // first.
        windowed_.length = sizeof windowed_;
        GetWindowPlacement(hwnd_, &windowed_);
        MONITORINFO m{};
        m.cbSize = sizeof m;
        GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &m);
        // Setting the style replaces all its bits, so WS_VISIBLE has to be given again; WS_POPUP
        // alone has neither caption nor border.
        SetWindowLongPtrW(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(WS_POPUP | WS_VISIBLE));
        // rcMonitor is the whole monitor, taskbar included. SWP_FRAMECHANGED makes Windows apply
        // the new style to the frame.
        SetWindowPos(hwnd_, HWND_TOP, m.rcMonitor.left, m.rcMonitor.top,
                     m.rcMonitor.right - m.rcMonitor.left, m.rcMonitor.bottom - m.rcMonitor.top,
                     SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
        fullscreen_ = true;
    } else {
        SetWindowLongPtrW(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(style_ | WS_VISIBLE));
        SetWindowPlacement(hwnd_, &windowed_);
        // The zeros are ignored under these flags; the call only has the frame worked out again
        // for the restored style.
        SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        fullscreen_ = false;
    }
    repaint();
}

bool Win32Window::maximised() const {
    return IsZoomed(hwnd_) != 0;
}

bool Win32Window::minimized() const {
    return IsIconic(hwnd_) != 0;
}

bool Win32Window::has_focus() const {
    // GetFocus knows only the calling thread's windows, so this is false while another program has
    // the keyboard.
    return GetFocus() == hwnd_;
}

int Win32Window::refresh_rate_hz() const {
    const HDC dc = GetDC(hwnd_);
    const int hz = dc != nullptr ? GetDeviceCaps(dc, VREFRESH) : 0;
    if (dc != nullptr) {
        ReleaseDC(hwnd_, dc);
    }
    // 0 and 1 mean the hardware's default.
    return hz > 1 ? hz : 60;
}

// Finds the window's monitor by its rectangle in the same list opening_place indexes, so the
// number can serve as config.display. Without a match it is 0, the first in the list.
int Win32Window::display() const {
    MONITORINFO m{};
    m.cbSize = sizeof m;
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &m);
    const std::vector<RECT> monitors = monitor_bounds();
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        if (EqualRect(&monitors[i], &m.rcMonitor) != 0) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// Gives the client area's corner relative to its monitor, the form in which opening_place takes
// it: a corner at 2020, 150 on a monitor starting at 1920, 0 gives 100, 150. at() throws if the
// list has shrunk since display() looked.
void Win32Window::position(int& x, int& y) const {
    POINT origin{0, 0};
    ClientToScreen(hwnd_, &origin);
    const RECT on = monitor_bounds().at(static_cast<std::size_t>(display()));
    x = origin.x - on.left;
    y = origin.y - on.top;
}

LRESULT CALLBACK Win32Window::procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        // The Win32 API passes the creation data and the window's own
        // pointer as integers.
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Messages sent before WM_NCCREATE find no pointer, and those sent while CreateWindowExW still
    // runs find hwnd_ not yet assigned. Both get the default handling, which WM_NCCREATE needs for
    // creation to go on.
    if (self == nullptr || self->hwnd_ != hwnd) {
        return DefWindowProcW(hwnd, message, w, l);
    }
    return self->handle(message, w, l);
}

LRESULT Win32Window::handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_CLOSE:
        // Closing is only reported. Without DefWindowProcW the window stays until the destructor
        // destroys it.
        router_.push(WindowEvent{WindowEvent::Kind::Quit});
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        key(true, w, l);
        // Alt+F4 closes the window, as every window's does (the system
        // sends WM_CLOSE for it).
        if (message == WM_SYSKEYDOWN && w == VK_F4) {
            return DefWindowProcW(hwnd_, message, w, l);
        }
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        key(false, w, l);
        return 0;
    case WM_SYSCHAR:
        // Alt with a key is the game's, not the window menu's.
        return 0;
    case WM_KILLFOCUS:
        // The keys held go up, as SDL and the page's script let them go.
        router_.focus_lost();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also marks the area as drawn; without it Windows would keep sending WM_PAINT.
        const HDC dc = BeginPaint(hwnd_, &ps);
        paint(dc);
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // Says the background is done: paint covers the whole client area itself, and erasing
        // first would flicker.
        return 1;
    case WM_DROPFILES:
        // The drop's handle comes in the message's parameter.
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        files_dropped(reinterpret_cast<HDROP>(w));
        return 0;
    default:
        return DefWindowProcW(hwnd_, message, w, l);
    }
}

void Win32Window::key(bool down, WPARAM w, LPARAM l) {
    const auto vk = static_cast<VirtualKey>(w);
    // Bit 24 marks extended keys, which tells right Ctrl from left and the keypad's Enter from the
    // main one. Bit 30 says the key was down before: on a key going down that is auto-repeat, and
    // on a key going up it is always set.
    const bool extended = (l & (LPARAM{1} << 24)) != 0;
    const bool repeat = (l & (LPARAM{1} << 30)) != 0;
    router_.key(KeyPress{key_of_virtual_key(vk, extended), held_mods(), repeat, down, vk});
}

void Win32Window::files_dropped(HDROP drop) {
    // The first file, as the page takes the first: one level plays at a time.
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    if (length > 0) {
        // The length leaves out the closing null, but the copy writes it: a path of 12 characters
        // needs room for 13 and is then cut back to 12.
        std::wstring path(length + 1, L'\0');
        if (DragQueryFileW(drop, 0, path.data(), length + 1) == length) {
            path.resize(length);
            dropped(wide_to_utf8(path));
        }
    }
    // The drop's memory is freed on every path through here, also when no name could be read.
    DragFinish(drop);
}

std::optional<WindowEvent> Win32Window::poll() {
    std::optional<WindowEvent> routed = next_routed();
    MSG m;
    // A message may make no event, so the loop goes on until one does. The messages after it stay
    // in Windows' queue for the next call.
    while (!routed && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE) != 0) {
        if (m.message == WM_QUIT) {
            router_.push(WindowEvent{WindowEvent::Kind::Quit});
        } else {
            // This makes the character messages from key messages, among them the WM_SYSCHAR that
            // handle swallows.
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        routed = next_routed();
    }
    if (!routed) {
        router_.pads(controllers_.poll());
        routed = next_routed();
    }
    return routed;
}

std::optional<WindowEvent> Win32Window::wait(int timeout_ms) {
    // Sleeping with events still in the router would hold them back. Controllers do not wake the
    // wait, so a button may be noticed only when the timeout ends. A timeout of -1 becomes
    // INFINITE in the cast.
    if (router_.empty()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(timeout_ms), QS_ALLINPUT);
    }
    return poll();
}
