// The game's loop core, driven alike by the window's message loop, the
// headless run and tests: Timer1's ticks, live and replayed key events,
// frames while the window has the focus, screenshots, recording and state
// lines, the pause while the window is away and the overlay lines. It reads
// no clock: the driver passes the time in, real or virtual.
#pragma once

#include "backend/common/window_event.h"
#include "engine/no_burst_timer.h"
#include "session/input_script.h"
#include "session/main_form.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct SessionOutputs {
    // Input-file lines of every key event the game gets; none when null.
    std::ostream* record = nullptr;
    // One state line per tick, written once the tick's events and frames
    // are over (when the next tick starts, or the session ends).
    std::ostream* dump = nullptr;
    // Where the replay's end is announced.
    std::ostream* messages = nullptr;
    // Where output failures, saved screenshots and screenshot failures are
    // reported.
    std::ostream* errors = nullptr;
    // Made when the first screenshot is saved.
    std::filesystem::path screenshot_folder = ".";
    // When set, asked for screenshot_folder when the first screenshot is
    // taken, so that a folder found from the player's files is looked for
    // only by a run that takes one.
    std::function<std::filesystem::path()> find_screenshot_folder;
    // The last picture flipped to the screen, which screenshots save; the
    // back surface when null.
    const PixelBuffer* last_flipped = nullptr;
    // Shows a failed screenshot's message where the overlay lines do not
    // reach (the browser page); none when empty.
    std::function<void(const std::string&)> notice;
};

class GameSession {
  public:
    // `form` has been shown at `now_us`. With a `replay`, its events are
    // delivered right after the tick they are stamped with (those of tick 0
    // at once) and live keys are ignored until the last one is delivered.
    GameSession(TForm1& form, std::optional<std::vector<InputEvent>> replay, SessionOutputs outputs,
                std::int64_t now_us, std::int64_t frame_period_us);

    // One event of the window: keys for the game, F12's screenshot, quit.
    void handle(const WindowEvent& e);
    // Runs Timer1's tick when it is due, then a frame when one is due and
    // the window has the focus. With pause_unfocused, nothing runs while the
    // window lacks the focus or is minimised, and Timer1 starts afresh when
    // it is back.
    void advance(std::int64_t now_us, bool focused, bool minimized = false);
    void set_pause_unfocused(bool on) { pause_unfocused_ = on; }
    bool pause_unfocused() const { return pause_unfocused_; }
    // While held (the options menu is open) nothing runs, as while paused,
    // and Timer1 starts afresh after it: no burst of missed ticks.
    void set_held(bool on) { held_ = on; }
    bool held() const { return held_; }
    bool paused() const { return paused_; }
    // The lines to draw over the shown picture: "paused" while paused, and
    // the last screenshot's message for two seconds.
    std::vector<std::string> overlay_lines() const;
    // For drivers that keep their own schedule, as the headless run does:
    // one tick (after the last tick's state line, followed by the replay's
    // events stamped with it), and one frame at `now_us`.
    void run_tick();
    void run_frame(std::int64_t now_us);
    // The earliest time at which advance has something to do.
    std::int64_t next_due_us(bool focused) const;

    static constexpr std::int64_t MessageUs = 2'000'000;

    bool running() const { return running_; }
    bool replaying() const { return replay_.has_value(); }
    // An output failed: state lines or record (written no more), or a
    // screenshot.
    bool output_failed() const { return output_failed_; }
    // Timer1 ticks run so far.
    std::int64_t ticks() const { return ticks_; }
    TForm1& form() { return form_; }

    // Writes the last tick's state line; the session is over.
    void finish();

  private:
    void deliver(const InputEvent& e);
    void deliver_replay();
    void write_state_line();
    void save_screenshot_now();
    // Reports the failed output and stops writing it.
    void output_broke(std::ostream*& stream, const std::string& what);

    TForm1& form_;
    // Held until its last event is delivered.
    std::optional<std::vector<InputEvent>> replay_;
    std::size_t next_replay_ = 0;
    SessionOutputs out_;
    NoBurstTimer timer1_;
    // Frame slots keep a core idle where the flip has no vertical-blank
    // wait; the first is due at once.
    NoBurstTimer frames_;
    std::int64_t ticks_ = 0;
    // The time advance was last given.
    std::int64_t now_us_;
    bool pause_unfocused_ = false;
    bool paused_ = false;
    bool held_ = false;
    std::string message_;
    std::int64_t message_until_us_ = 0;
    bool running_ = true;
    bool finished_ = false;
    bool output_failed_ = false;
};
