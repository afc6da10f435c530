// The page through the JavaScript object towngamePage that index.html's
// page script puts on the module: canvas, title, key queue, focus, setting;
// the Gamepad API's standard mapping read on every poll.
#include "backend/web/page.h"

#include "backend/web/canvas_pixels.h"
#include "base/platform_error.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <system_error>

namespace {

constexpr int MaxPads = 8;
// Per pad in the read-out: slot, then the eight values PadState holds.
constexpr std::size_t PadInts = 9;

// clang-format off
EM_JS(int, page_present, (void), { return typeof Module.towngamePage !== 'undefined' ? 1 : 0; });

EM_JS(void, page_size_canvas, (int w, int h), { Module.towngamePage.setSize(w, h); });

EM_JS(void, page_set_title, (const char* title),
      { Module.towngamePage.setTitle(UTF8ToString(title)); });

EM_JS(void, page_draw, (const void* rgba, int w, int h), {
    // A fresh view each time: the heap's buffer changes when memory grows.
    Module.towngamePage.draw(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h);
});

// The next queued key: kind (0 down, 1 up, 2 screenshot) * 65536 + key
// code; -1 when none is waiting.
EM_JS(int, page_next_key, (void), { return Module.towngamePage.nextKey(); });

EM_JS(int, page_focused, (void), { return Module.towngamePage.focused() ? 1 : 0; });

EM_JS(int, page_hidden, (void), { return Module.towngamePage.hidden() ? 1 : 0; });

EM_JS(int, page_test_mode, (void), { return Module.towngamePage.testMode ? 1 : 0; });

EM_JS(int, page_pause_unfocused, (void), { return Module.towngamePage.pauseUnfocused() ? 1 : 0; });

EM_JS(void, page_show_ticks, (double ticks), { Module.towngamePage.ticks = ticks; });

// `own`: `count` virtual keys; `touch`: six, in the order of the touch
// controls' names below.
EM_JS(void, page_set_keys, (const std::uint16_t* own, int count, const std::uint16_t* touch), {
    const names = ['up', 'down', 'left', 'right', 'jump', 'punch'];
    const map = {};
    for (let i = 0; i < names.length; ++i) {
        map[names[i]] = HEAPU16[(touch >> 1) + i];
    }
    Module.towngamePage.setKeys(Array.from(HEAPU16.subarray(own >> 1, (own >> 1) + count)), map);
});

EM_JS(void, page_download, (const char* path), {
    const p = UTF8ToString(path);
    Module.towngamePage.download(p.substring(p.lastIndexOf('/') + 1), FS.readFile(p));
});

// Fills `out` with up to `max` connected pads, their buttons and axes read
// by the Gamepad API's standard layout; returns how many.
EM_JS(int, page_read_gamepads, (std::int32_t * out, int max), {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    let n = 0;
    for (let i = 0; i < pads.length && n < max; ++i) {
        const p = pads[i];
        if (!p || !p.connected) {
            continue;
        }
        const pressed = (b) => (p.buttons[b] && p.buttons[b].pressed) ? 1 : 0;
        const axis = (a) => Math.round(Math.max(-1, Math.min(1, p.axes[a] || 0)) * 32767);
        const v = [
            p.index, pressed(12), pressed(13), pressed(14), pressed(15), pressed(0), pressed(2),
            axis(0), axis(1)
        ];
        for (let k = 0; k < v.length; ++k) {
            HEAP32[(out >> 2) + n * v.length + k] = v[k];
        }
        ++n;
    }
    return n;
});
// clang-format on

std::function<void()>& frame_callback() {
    static std::function<void()> f;
    return f;
}

EM_BOOL on_animation_frame(double, void*) {
    frame_callback()();
    return EM_TRUE;
}

std::function<void(const std::string&)>& level_hook() {
    static std::function<void(const std::string&)> play;
    return play;
}

PageTestHooks& test_hooks() {
    static PageTestHooks hooks;
    return hooks;
}

// Kept until the next call of the same function, for the page to read.
std::string& exported_text() {
    static std::string text;
    return text;
}

std::vector<std::uint32_t>& exported_picture() {
    static std::vector<std::uint32_t> rgba;
    return rgba;
}

} // namespace

BrowserPage::BrowserPage(int width, int height, const std::string& caption_utf8) {
    if (page_present() == 0) {
        throw PlatformError("there is no page to show the game in; under node run it with "
                            "--headless");
    }
    page_size_canvas(width, height);
    set_caption(caption_utf8);
}

void BrowserPage::set_caption(const std::string& caption_utf8) {
    page_set_title(caption_utf8.c_str());
}

void BrowserPage::present(const PixelBuffer& picture) {
    if (drawn_ && same_pixels(picture, last_)) {
        return;
    }
    drawn_ = true;
    last_ = picture;
    to_canvas_pixels(picture, rgba_);
    page_draw(rgba_.data(), picture.width(), picture.height());
}

void BrowserPage::offer_downloads(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec)) {
            files.push_back(entry.path());
        }
    }
    for (const std::filesystem::path& file : files) {
        page_download(file.string().c_str());
        std::filesystem::remove(file, ec);
    }
}

bool BrowserPage::has_focus() const {
    return page_focused() != 0;
}

bool BrowserPage::hidden() const {
    return page_hidden() != 0;
}

bool BrowserPage::pause_unfocused() const {
    return page_pause_unfocused() != 0;
}

void BrowserPage::show_ticks(std::int64_t ticks) {
    page_show_ticks(static_cast<double>(ticks));
}

void BrowserPage::set_keys(const std::vector<std::uint16_t>& own,
                           const std::array<std::uint16_t, 6>& touch) {
    page_set_keys(own.data(), static_cast<int>(own.size()), touch.data());
}

bool BrowserPage::test_mode() const {
    return page_test_mode() != 0;
}

void BrowserPage::read_gamepads() {
    std::array<std::int32_t, MaxPads * PadInts> raw{};
    const auto n =
        static_cast<std::size_t>(std::clamp(page_read_gamepads(raw.data(), MaxPads), 0, MaxPads));
    std::map<int, std::array<std::int32_t, 8>> now;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = i * PadInts;
        std::array<std::int32_t, 8> v{};
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(at + 1), v.size(), v.begin());
        now[raw[at]] = v;
    }
    std::vector<KeyChange> changes;
    const auto add = [&changes](std::vector<KeyChange> c) {
        changes.insert(changes.end(), c.begin(), c.end());
    };
    for (const auto& [pad, old] : pads_) {
        if (now.count(pad) == 0) {
            add(keys_.remove(pad));
        }
    }
    constexpr PadButton Buttons[] = {PadButton::DpadUp,    PadButton::DpadDown, PadButton::DpadLeft,
                                     PadButton::DpadRight, PadButton::South,    PadButton::West};
    for (const auto& [pad, v] : now) {
        const auto found = pads_.find(pad);
        for (std::size_t b = 0; b < 6; ++b) {
            if (found == pads_.end() ? v[b] != 0 : found->second[b] != v[b]) {
                add(keys_.button(pad, Buttons[b], v[b] != 0));
            }
        }
        if (found == pads_.end() || found->second[6] != v[6]) {
            add(keys_.axis(pad, PadAxis::LeftX, v[6]));
        }
        if (found == pads_.end() || found->second[7] != v[7]) {
            add(keys_.axis(pad, PadAxis::LeftY, v[7]));
        }
    }
    pads_ = std::move(now);
    for (const KeyChange& c : changes) {
        pending_.push_back(
            WindowEvent{c.down ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp, c.key});
    }
}

std::optional<WindowEvent> BrowserPage::poll() {
    if (pending_.empty()) {
        for (int k = page_next_key(); k >= 0; k = page_next_key()) {
            const int kind = k >> 16;
            const auto key = static_cast<std::uint16_t>(k & 0xFFFF);
            pending_.push_back(WindowEvent{kind == 2   ? WindowEvent::Kind::Screenshot
                                           : kind == 0 ? WindowEvent::Kind::KeyDown
                                                       : WindowEvent::Kind::KeyUp,
                                           key});
        }
        read_gamepads();
    }
    if (pending_.empty()) {
        return std::nullopt;
    }
    WindowEvent e = pending_.front();
    pending_.pop_front();
    return e;
}

void run_page_frames(std::function<void()> frame) {
    frame_callback() = std::move(frame);
    emscripten_request_animation_frame_loop(on_animation_frame, nullptr);
}

void set_page_test_hooks(PageTestHooks hooks) {
    test_hooks() = std::move(hooks);
}

void set_page_level_hook(std::function<void(const std::string& path)> play) {
    level_hook() = std::move(play);
}

// The functions a test calls through the page (see PageTestHooks); a page
// with no hooks set answers with empty texts.
extern "C" {

EMSCRIPTEN_KEEPALIVE void towngame_play_level(const char* path) {
    if (level_hook()) {
        level_hook()(path);
    }
}

EMSCRIPTEN_KEEPALIVE const char* towngame_test_start(const char* script) {
    exported_text() = test_hooks().start ? test_hooks().start(script) : "not in test mode";
    return exported_text().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* towngame_test_run(int ticks) {
    exported_text() = test_hooks().run ? test_hooks().run(ticks) : "";
    return exported_text().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* towngame_test_record() {
    exported_text() = test_hooks().record ? test_hooks().record() : "";
    return exported_text().c_str();
}

// The picture as RGBA bytes, row by row (the back surface's size).
EMSCRIPTEN_KEEPALIVE const void* towngame_test_picture() {
    if (!test_hooks().picture) {
        exported_picture().clear();
        return nullptr;
    }
    to_canvas_pixels(test_hooks().picture(), exported_picture());
    return exported_picture().data();
}
}
