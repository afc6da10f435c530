// The page through the JavaScript object towngamePage that index.html's
// page script puts on the module: canvas, title, event queue, focus, full
// screen, the settings in localStorage; the Gamepad API's standard mapping
// read on every poll.
#include "backend/web/page.h"

#include "backend/common/key_translation.h"
#include "backend/web/canvas_pixels.h"
#include "base/platform_error.h"
#include "input/key_names.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <system_error>

namespace {

constexpr int MaxPads = 8;
// Per pad in the read-out: slot, then its values.
constexpr std::size_t PadInts = 1 + BrowserPage::PadValues;
constexpr std::size_t PadButtons = BrowserPage::PadValues - 2;

// The page's queued events, as page.js codes them: the kind in the top
// byte; for keys the virtual key in the low 16 bits, the modifiers
// (input/key_bindings.h) above, then the keypad bit and the repeat bit; for
// a menu line its index in the low 16 bits.
enum PageEvent {
    KeyPressed,
    KeyReleased,
    ScreenshotAsked,
    MenuLineChosen,
    MenuLeft,
    OptionsButton,
    TouchPressed,
    TouchReleased,
    // The canvas came back blank after the browser took its context away.
    PictureLost
};
constexpr int KeypadBit = 1 << 19;
constexpr int RepeatBit = 1 << 20;

// clang-format off
EM_JS(int, page_present, (void), { return typeof Module.towngamePage !== 'undefined' ? 1 : 0; });

EM_JS(void, page_size_canvas, (int w, int h), { Module.towngamePage.setSize(w, h); });

EM_JS(void, page_set_title, (const char* title),
      { Module.towngamePage.setTitle(UTF8ToString(title)); });

EM_JS(void, page_draw, (const void* rgba, int w, int h), {
    // A fresh view each time: the heap's buffer changes when memory grows.
    Module.towngamePage.draw(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h);
});

// The next queued event (PageEvent); -1 when none is waiting.
EM_JS(int, page_next_event, (void), { return Module.towngamePage.nextEvent(); });

EM_JS(int, page_focused, (void), { return Module.towngamePage.focused() ? 1 : 0; });

EM_JS(int, page_hidden, (void), { return Module.towngamePage.hidden() ? 1 : 0; });

EM_JS(int, page_test_mode, (void), { return Module.towngamePage.testMode ? 1 : 0; });

EM_JS(int, page_fullscreen, (void), { return document.fullscreenElement ? 1 : 0; });

EM_JS(void, page_toggle_fullscreen, (void), { Module.towngamePage.toggleFullscreen(); });

// The menu as text: its heading, its hint, then each line after its kind
// ('0' text, '1' a row, '2' the chosen row), a line feed between them;
// empty when it is closed.
EM_JS(void, page_show_menu, (const char* text), { Module.towngamePage.showMenu(UTF8ToString(text)); });

// The kept settings' text as UTF-8 into `out` when it fits in `size`
// bytes; returns its length.
EM_JS(int, page_read_settings, (char* out, int size), {
    const bytes = new TextEncoder().encode(Module.towngamePage.storedSettings());
    if (bytes.length <= size) {
        HEAPU8.set(bytes, out);
    }
    return bytes.length;
});

EM_JS(void, page_store_setting, (const char* key, const char* value),
      { Module.towngamePage.storeSetting(UTF8ToString(key), UTF8ToString(value)); });

EM_JS(int, page_take_pause_box, (void), { return Module.towngamePage.takePauseBox(); });

EM_JS(void, page_settings_problem, (const char* text),
      { Module.towngamePage.settingsProblem(UTF8ToString(text)); });

EM_JS(void, page_level_troubles, (const char* name, int empty, const char* lines), {
    Module.towngamePage.levelTroubles(UTF8ToString(name), empty !== 0, UTF8ToString(lines));
});

EM_JS(void, page_level_chosen, (void), { Module.towngamePage.levelChosen(); });

EM_JS(void, page_show_ticks, (double ticks), { Module.towngamePage.ticks = ticks; });

// The last sixteen keys the game got going down.
EM_JS(void, page_show_game_key, (int vk), {
    Module.towngamePage.gameKeys = Module.towngamePage.gameKeys.slice(-15).concat([vk]);
});

// `own`: `count` bound keys, each its virtual key with its modifiers
// above (as the events code them); `touch`: six virtual keys, in the order
// of the touch controls' names below.
EM_JS(void, page_set_keys, (const std::int32_t* own, int count, const std::uint16_t* touch), {
    const names = ['up', 'down', 'left', 'right', 'jump', 'punch'];
    const map = {};
    for (let i = 0; i < names.length; ++i) {
        map[names[i]] = HEAPU16[(touch >> 1) + i];
    }
    Module.towngamePage.setKeys(Array.from(HEAP32.subarray(own >> 2, (own >> 2) + count)), map);
});

EM_JS(void, page_download, (const char* path), {
    const p = UTF8ToString(path);
    Module.towngamePage.download(p.substring(p.lastIndexOf('/') + 1), FS.readFile(p));
});

// Fills `out` with up to `max` connected pads, their buttons and axes read
// by the Gamepad API's standard layout; returns how many. Until a pad has
// connected there is nothing to read, and asking on every frame costs.
EM_JS(int, page_read_gamepads, (std::int32_t * out, int max), {
    const pads = navigator.getGamepads && Module.towngamePage.padsSeen ? navigator.getGamepads() : [];
    let n = 0;
    for (let i = 0; i < pads.length && n < max; ++i) {
        const p = pads[i];
        if (!p || !p.connected) {
            continue;
        }
        const pressed = (b) => (p.buttons[b] && p.buttons[b].pressed) ? 1 : 0;
        const axis = (a) => Math.round(Math.max(-1, Math.min(1, p.axes[a] || 0)) * 32767);
        // The standard layout's buttons in the order PadButton numbers them.
        const v = [p.index];
        for (const b of [0, 1, 2, 3, 8, 16, 9, 10, 11, 4, 5, 12, 13, 14, 15]) {
            v.push(pressed(b));
        }
        v.push(axis(0), axis(1));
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
    if (drawn_ && !clean_ && same_pixels(picture, last_)) {
        return;
    }
    last_ = picture;
    clean_.reset();
    draw();
}

void BrowserPage::present(const PixelBuffer& picture, const PixelBuffer& for_player) {
    if (drawn_ && clean_ && same_pixels(for_player, *clean_) && same_pixels(picture, last_)) {
        return;
    }
    last_ = picture;
    clean_ = for_player;
    draw();
}

void BrowserPage::draw() {
    drawn_ = true;
    const PixelBuffer& picture = clean_ ? *clean_ : last_;
    to_canvas_pixels(picture, rgba_);
    page_draw(rgba_.data(), picture.width(), picture.height());
}

void BrowserPage::set_menu(const std::optional<MenuPage>& page) {
    if (page == menu_) {
        return;
    }
    menu_ = page;
    router_.set_menu_open(menu_.has_value());
    router_.set_menu_waits_for_key(menu_ && menu_->waits_for_key);
    std::string text;
    if (menu_) {
        text = menu_->title_utf8 + "\n" + menu_->hint_utf8;
        for (const MenuPageLine& line : menu_->lines) {
            text += "\n";
            text += line.selected ? '2' : line.selectable ? '1' : '0';
            text += line.text_utf8;
        }
    }
    page_show_menu(text.c_str());
}

bool BrowserPage::fullscreen() const {
    return page_fullscreen() != 0;
}

void BrowserPage::toggle_fullscreen() {
    page_toggle_fullscreen();
}

std::string BrowserPage::stored_settings() const {
    std::string text(4096, '\0');
    for (;;) {
        const int size = page_read_settings(text.data(), static_cast<int>(text.size()));
        if (size <= static_cast<int>(text.size())) {
            text.resize(static_cast<std::size_t>(std::max(size, 0)));
            return text;
        }
        text.resize(static_cast<std::size_t>(size));
    }
}

void BrowserPage::store_settings(const std::vector<std::pair<std::string, std::string>>& changes) {
    for (const auto& [key, value] : changes) {
        page_store_setting(key.c_str(), value.c_str());
    }
}

std::optional<bool> BrowserPage::pause_box_changed() {
    const int box = page_take_pause_box();
    return box < 0 ? std::nullopt : std::optional<bool>(box != 0);
}

void BrowserPage::show_settings_problem(const std::string& text) {
    page_settings_problem(text.c_str());
}

void BrowserPage::show_level_troubles(const std::string& name, bool read_as_empty,
                                      const std::string& lines) {
    page_level_troubles(name.c_str(), read_as_empty ? 1 : 0, lines.c_str());
}

void BrowserPage::level_chosen() {
    page_level_chosen();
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

void BrowserPage::show_ticks(std::int64_t ticks) {
    page_show_ticks(static_cast<double>(ticks));
}

void BrowserPage::show_game_key(VirtualKey vk) {
    page_show_game_key(vk);
}

void BrowserPage::set_bindings(const Bindings& b) {
    if (!router_.set_bindings(b)) {
        return;
    }
    // Buttons count afresh from their next press.
    for (const auto& [pad, values] : pads_) {
        router_.pad_keys(keys_.remove(pad));
    }
    keys_ = ControllerKeys(b);
    // The virtual key of every key a binding names (that a browser key
    // gives), with the binding's modifiers.
    std::vector<std::int32_t> own;
    for (const Action a : all_actions()) {
        for (const KeyChord& c : b[a].keys) {
            const VirtualKey vk = key_virtual_key(c.key);
            if (vk != 0 &&
                (key_of_virtual_key(vk, false) == c.key || key_of_virtual_key(vk, true) == c.key)) {
                own.push_back(vk | (static_cast<std::int32_t>(c.mods) << 16));
            }
        }
    }
    const std::array<VirtualKey, 6> touch = {
        action_virtual_key(Action::Up),   action_virtual_key(Action::Down),
        action_virtual_key(Action::Left), action_virtual_key(Action::Right),
        action_virtual_key(Action::Jump), action_virtual_key(Action::Punch)};
    page_set_keys(own.data(), static_cast<int>(own.size()), touch.data());
}

bool BrowserPage::test_mode() const {
    return page_test_mode() != 0;
}

void BrowserPage::read_gamepads() {
    std::array<std::int32_t, MaxPads * PadInts> raw{};
    const auto n =
        static_cast<std::size_t>(std::clamp(page_read_gamepads(raw.data(), MaxPads), 0, MaxPads));
    std::map<int, std::array<std::int32_t, PadValues>> now;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = i * PadInts;
        std::array<std::int32_t, PadValues> v{};
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(at + 1), v.size(), v.begin());
        now[raw[at]] = v;
    }
    for (const auto& [pad, old] : pads_) {
        if (now.count(pad) == 0) {
            router_.pad_keys(keys_.remove(pad));
        }
    }
    for (const auto& [pad, v] : now) {
        const auto found = pads_.find(pad);
        const bool fresh = found == pads_.end();
        for (std::size_t b = 0; b < PadButtons; ++b) {
            if (fresh ? v[b] != 0 : found->second[b] != v[b]) {
                const auto button = static_cast<PadButton>(b);
                const bool pressed = v[b] != 0;
                PadOutput out{keys_.button(pad, button, pressed), {}, {}};
                if (pressed) {
                    out.pressed.push_back(button);
                }
                router_.pads(out);
            }
        }
        if (fresh || found->second[PadButtons] != v[PadButtons]) {
            router_.pad_keys(keys_.axis(pad, PadAxis::LeftX, v[PadButtons]));
        }
        if (fresh || found->second[PadButtons + 1] != v[PadButtons + 1]) {
            router_.pad_keys(keys_.axis(pad, PadAxis::LeftY, v[PadButtons + 1]));
        }
    }
    pads_ = std::move(now);
}

std::optional<WindowEvent> BrowserPage::poll() {
    const auto toggle = [this] { toggle_fullscreen(); };
    if (std::optional<WindowEvent> routed = router_.next(toggle)) {
        return routed;
    }
    for (int e = page_next_event(); e >= 0; e = page_next_event()) {
        const int kind = e >> 24;
        const auto vk = static_cast<VirtualKey>(e & 0xFFFF);
        switch (kind) {
        case KeyPressed:
        case KeyReleased:
            router_.key(KeyPress{key_of_virtual_key(vk, (e & KeypadBit) != 0),
                                 static_cast<std::uint16_t>((e >> 16) & 7), (e & RepeatBit) != 0,
                                 kind == KeyPressed, vk});
            break;
        case ScreenshotAsked:
            router_.push(WindowEvent{WindowEvent::Kind::Screenshot});
            break;
        case MenuLineChosen:
        case MenuLeft:
            if (menu_) {
                router_.push(WindowEvent{WindowEvent::Kind::MenuLine, 0,
                                         kind == MenuLineChosen ? e & 0xFFFF : MenuOutside});
            }
            break;
        case OptionsButton:
            router_.menu_button();
            break;
        case TouchPressed:
        case TouchReleased:
            router_.push(WindowEvent{
                kind == TouchPressed ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp, vk});
            break;
        case PictureLost:
            if (drawn_) {
                draw();
            }
            break;
        default:
            break;
        }
    }
    read_gamepads();
    return router_.next(toggle);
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
