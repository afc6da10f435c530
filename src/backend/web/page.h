// The page the browser game runs in: its canvas and title, the keys and
// game controllers it hears through the bindings, the options menu over its
// picture, its animation frames, the settings it keeps, the levels dropped
// on it, and the hooks a test drives the game through.
#pragma once

#include "backend/common/input_router.h"
#include "backend/common/menu_page.h"
#include "backend/common/picture_placement.h"
#include "backend/common/window_event.h"
#include "base/pixel_buffer.h"
#include "input/controller_keys.h"
#include "input/key_bindings.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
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
    // The same, showing `for_player` (the picture without its debug lines) while
    // screenshots keep `picture`.
    void present(const PixelBuffer& picture, const PixelBuffer& for_player);
    // The picture last presented, without the menu: what screenshots save.
    const PixelBuffer& last_picture() const { return last_; }

    // Offers every file in `folder` as a download under its name, then
    // removes it from the page's memory.
    void offer_downloads(const std::filesystem::path& folder);

    // The next key, controller, touch or menu event, without waiting. Keys
    // and buttons go through the router as in the native window, but the
    // page does not quit (the quit chord is its plain key), a key the
    // bindings cannot name (Shift, Home) comes as its own virtual key, and
    // controllers give no commands. The touch controls give their actions'
    // keys.
    std::optional<WindowEvent> poll();

    // The bindings the keyboard and controllers follow, and the keys the
    // page keeps from the browser with them.
    void set_bindings(const Bindings& b);

    // True while the page has the keyboard focus; false while it is hidden.
    bool has_focus() const;
    // True while the page is not shown (another tab, a minimised window).
    bool hidden() const;

    // The page's Options button opens the options menu too, once this
    // allows it, and closes it.
    void allow_menu(bool allowed) { router_.allow_menu(allowed); }
    // Shows the menu as the page's own buttons over the picture, at a size a
    // finger can use; a click or tap on a line comes as MenuLine, one beside
    // the menu as MenuLine MenuOutside.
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
    // Shows on the page what the game made of the level file `name` the
    // player gave: read as empty (an empty level plays instead), or played
    // with the findings in `lines`, one a line.
    void show_level_troubles(const std::string& name, bool read_as_empty, const std::string& lines);
    // A level chosen in the options menu starts: an earlier level's message
    // goes.
    void level_chosen();

    // Tells the page how many Timer1 ticks have run, and each key the game
    // got going down.
    void show_ticks(std::int64_t ticks);
    void show_game_key(VirtualKey vk);
    // The page was opened for a test (?test): no real-time ticks.
    bool test_mode() const;

    // Every button of a controller, numbered as PadButton, and the left
    // stick's two axes.
    static constexpr std::size_t PadValues = 17;

  private:
    // Hands the controllers' buttons and sticks to the router.
    void read_gamepads();
    // Puts the picture on the canvas.
    void draw();

    PixelBuffer last_;
    std::optional<PixelBuffer> clean_;
    bool drawn_ = false;
    std::vector<std::uint32_t> rgba_;
    // No bindings until set_bindings gives them.
    InputRouter router_{Bindings{}, RouterPolicy{.quits = false, .unnamed_keys_reach_game = true}};
    // Per controller slot, as last read.
    std::map<int, std::array<std::int32_t, PadValues>> pads_;
    ControllerKeys keys_{router_.bindings()};
    std::optional<MenuPage> menu_;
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
