// The page the browser game runs in: its canvas and title, the keys and
// game controllers it hears, its animation frames, its setting, the levels
// dropped on it, and the hooks a test drives the game through.
#pragma once

#include "backend/common/window_event.h"
#include "base/pixel_buffer.h"
#include "input/controller_keys.h"

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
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
    // The picture last presented: what the canvas shows.
    const PixelBuffer& last_picture() const { return last_; }

    // Offers every file in `folder` as a download under its name, then
    // removes it from the page's memory.
    void offer_downloads(const std::filesystem::path& folder);

    // The next key or controller event, without waiting. F12 comes as
    // Screenshot; F12 and Alt+Enter (full screen) never come as keys.
    std::optional<WindowEvent> poll();

    // The keys the page keeps from the browser (the game's actions' virtual
    // keys; F12 and Alt+Enter the page keeps itself), and the virtual key of
    // each touch control: up, down, left, right, jump, punch.
    void set_keys(const std::vector<std::uint16_t>& own, const std::array<std::uint16_t, 6>& touch);

    // True while the page has the keyboard focus; false while it is hidden.
    bool has_focus() const;
    // True while the page is not shown (another tab, a minimised window).
    bool hidden() const;
    // The page's "pause while another window has the focus" box.
    bool pause_unfocused() const;
    // Tells the page how many Timer1 ticks have run.
    void show_ticks(std::int64_t ticks);
    // The page was opened for a test (?test): no real-time ticks.
    bool test_mode() const;

  private:
    // Turns the controllers' buttons and sticks into key events.
    void read_gamepads();

    PixelBuffer last_;
    bool drawn_ = false;
    std::vector<std::uint32_t> rgba_;
    // Per controller slot: buttons (d-pad up, down, left, right, south,
    // west) and the left stick's two axes, as last read.
    std::map<int, std::array<std::int32_t, 8>> pads_;
    ControllerKeys keys_;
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
