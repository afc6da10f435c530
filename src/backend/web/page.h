// The page the browser game runs in: its canvas and title, the keys and
// game controllers it hears through the bindings, the options menu over its
// picture, its animation frames, the settings it keeps, the levels dropped
// on it, and the hooks a test drives the game through.
#pragma once

#include "backend/common/menu_page.h"
#include "backend/common/picture_placement.h"
#include "backend/common/window_event.h"
#include "base/pixel_buffer.h"
#include "engine/surface_canvas.h"
#include "input/controller_keys.h"
#include "input/key_bindings.h"

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class BrowserPage {
  public:
    // Sizes the page's canvas. Throws PlatformError when there is no page
    // (under node).
    BrowserPage(int width, int height, const std::string& caption_utf8);

    void set_caption(const std::string& caption_utf8);
    // Copies the whole picture onto the canvas when it differs from the one
    // shown, as the native window presents only a changed picture.
    void present(const PixelBuffer& picture);
    // The same, showing `shown` (the picture without its debug lines) while
    // screenshots keep `picture`.
    void present(const PixelBuffer& picture, const PixelBuffer& shown);
    // The picture last presented, without the menu: what screenshots save.
    const PixelBuffer& last_picture() const { return last_; }

    // Offers every file in `folder` as a download under its name, then
    // removes it from the page's memory.
    void offer_downloads(const std::filesystem::path& folder);

    // The next key, controller, touch or menu event, without waiting. Keys
    // and buttons go through the bindings as in the native window: the
    // screenshot key comes as Screenshot, the full-screen key toggles the
    // page's full screen; a key the bindings cannot name (Shift, Home) comes
    // as its own virtual key. The touch controls give their actions' keys.
    std::optional<WindowEvent> poll();

    // The bindings the keyboard and controllers follow, and the keys the
    // page keeps from the browser with them.
    void set_bindings(const Bindings& b);

    // True while the page has the keyboard focus; false while it is hidden.
    bool has_focus() const;
    // True while the page is not shown (another tab, a minimised window).
    bool hidden() const;

    // Escape, a controller's Start and the page's Options button open the
    // options menu (as OpenMenu) once this allows it.
    void allow_menu(bool allowed) { menu_allowed_ = allowed; }
    // The options menu drawn over the shown picture, or none. While there
    // is one, keys come as MenuKey, buttons as MenuButton, and a click or
    // tap on the picture as MenuLine.
    void set_menu(const std::optional<MenuPage>& page);
    // The browser fits the picture to the page itself.
    void set_scale(ScaleMode, int) {}
    // The page's full screen.
    bool fullscreen() const;
    void toggle_fullscreen();
    int display_count() const { return 1; }

    // The settings the page keeps in the browser's localStorage, as the
    // settings file's `key = value` lines.
    std::string stored_settings() const;
    // Keeps each changed setting there.
    void store_settings(const std::vector<std::pair<std::string, std::string>>& changes);
    // The start screen's pause box (pause_unfocused, kept by the page), when
    // it changed since the last call.
    std::optional<bool> pause_box_changed();
    // Shows what is wrong with the kept settings on the page.
    void show_settings_problem(const std::string& text);

    // Tells the page how many Timer1 ticks have run, and each key the game
    // got going down.
    void show_ticks(std::int64_t ticks);
    void show_game_key(std::uint16_t vk);
    // The page was opened for a test (?test): no real-time ticks.
    bool test_mode() const;

    // Every button of a controller, numbered as PadButton, and the left
    // stick's two axes.
    static constexpr std::size_t PadValues = 17;

  private:
    // Turns the controllers' buttons and sticks into key events.
    void read_gamepads();
    void pad_button(int pad, PadButton b, bool pressed);
    // The controllers' key changes as key events for the game.
    void push_keys(const std::vector<KeyChange>& keys);
    // A keyboard key of the page: `vk` its virtual key.
    void key(bool down, std::uint16_t vk, std::uint16_t mods, bool extended, bool repeat);
    // A click or tap on the picture at x, y, or off it.
    void point(int x, int y, bool on_picture);
    // Puts the picture (with the menu over it) on the canvas.
    void draw();

    PixelBuffer last_;
    std::optional<PixelBuffer> clean_;
    bool drawn_ = false;
    // The picture with the menu drawn over it.
    PixelBuffer overlaid_;
    TDirectDrawSurfaceCanvas menu_canvas_{overlaid_};
    std::vector<std::uint32_t> rgba_;
    // None until set_bindings gives them.
    Bindings bindings_{};
    // Per controller slot, as last read.
    std::map<int, std::array<std::int32_t, PadValues>> pads_;
    ControllerKeys keys_{bindings_};
    // Virtual keys whose key-down was a command (screenshot, full screen)
    // or the menu's: their repeats and key-up are too.
    std::set<std::uint16_t> command_keys_;
    std::set<std::uint16_t> menu_keys_;
    bool menu_allowed_ = false;
    std::optional<MenuPage> menu_;
    std::deque<WindowEvent> pending_;
};

// Calls `frame` on every animation frame (browsers give none while the page
// is hidden). Returns at once; the browser keeps calling.
void run_page_frames(std::function<void()> frame);

struct PageTestHooks {
    // Starts the game afresh under an input script (input-file text);
    // returns "" or what is wrong with the script.
    std::function<std::string(const std::string& script)> start;
    // Runs that many more ticks; returns every state line since the start.
    std::function<std::string(int ticks)> run;
    // The input-file lines of every key event the game got since the start.
    std::function<std::string()> record;
    std::function<const PixelBuffer&()> picture;
};

// What the page's exported test functions call.
void set_page_test_hooks(PageTestHooks hooks);

// What the page calls with the path of a level file it put into the file
// system (dropped on the page, or from ?level=URL) once the game runs.
void set_page_level_hook(std::function<void(const std::string& path)> play);
