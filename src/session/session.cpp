// The game's loop core: ticks, events, frames, screenshots and state lines.
#include "session/session.h"

#include "base/message_text.h"
#include "platform/output_files.h"
#include "platform/utf8_path.h"
#include "session/screenshot_file.h"
#include "session/state_line.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>

// Turns the times a driver passes in into logic ticks, frames and output lines for one form.
// advance decides what is due; run_tick writes the state line of the tick before, runs Timer1,
// raises ticks_ and delivers the replay events that have come due. Live and replayed keys meet in
// deliver, which records them before the form gets them. finish has to end the run, because it
// writes the state line that no later tick would.
GameSession::GameSession(TForm1& form, std::optional<std::vector<InputEvent>> replay,
                         SessionOutputs outputs, std::int64_t now_us, std::int64_t frame_period_us)
    : form_(form), replay_(std::move(replay)), out_(std::move(outputs)),
      timer1_(static_cast<std::int64_t>(form.Timer1.Interval) * 1000, now_us),
      frames_(frame_period_us, now_us - frame_period_us), now_us_(now_us) {
    deliver_replay();
}

void GameSession::deliver(const InputEvent& e) {
    // Written through at once, so a closed or killed window loses none.
    if (out_.record != nullptr && !(*out_.record << format_input_event(e) << '\n' << std::flush)) {
        output_broke(out_.record, "record file");
    }
    // Reached even when the record stream has just failed: the game still gets the key and only
    // the recording stops.
    form_.dispatch_key(e.down, e.key);
}

void GameSession::deliver_replay() {
    if (!replay_) {
        return;
    }
    // Expects events in tick order, since the first later stamp ends the loop. With stamps 2, 5,
    // 5, 8 and ticks_ at 5, both fives are delivered and 8 waits.
    while (next_replay_ < replay_->size() && (*replay_)[next_replay_].tick <= ticks_) {
        deliver((*replay_)[next_replay_++]);
    }
    if (next_replay_ == replay_->size()) {
        // Makes replaying() false, which lets live keys through. An empty replay gets here from
        // the constructor, at tick 0.
        replay_.reset();
        if (out_.messages != nullptr) {
            *out_.messages << "replay finished after tick " << ticks_ << '\n' << std::flush;
        }
    }
}

void GameSession::handle(const WindowEvent& e) {
    switch (e.kind) {
    case WindowEvent::Kind::Quit:
        running_ = false;
        return;
    case WindowEvent::Kind::KeyDown:
    case WindowEvent::Kind::KeyUp:
        if (!replaying()) {
            // ticks_ counts the ticks already run, so a key pressed after the third is stamped 3.
            // A replay delivers it at the same point, after run_tick has raised the count to 3.
            deliver(InputEvent{ticks_, e.kind == WindowEvent::Kind::KeyDown, e.key});
        }
        return;
    case WindowEvent::Kind::Screenshot:
        save_screenshot_now();
        return;
    case WindowEvent::Kind::OpenMenu:
    case WindowEvent::Kind::MenuKey:
    case WindowEvent::Kind::MenuButton:
    case WindowEvent::Kind::MenuLine:
    case WindowEvent::Kind::DropFile:
        // The window's loop keeps the menu and starts a dropped level; the
        // game never sees either.
        return;
    }
}

// Takes the pointer by reference so that clearing it stops the writes through out_. The failure
// text is made first, as it needs the stream.
void GameSession::output_broke(std::ostream*& stream, const std::string& what) {
    output_failed_ = true;
    if (out_.errors != nullptr) {
        *out_.errors << "towngame: " << output_failure(*stream, what) << '\n' << std::flush;
    }
    stream = nullptr;
}

void GameSession::save_screenshot_now() {
    try {
        if (out_.find_screenshot_folder) {
            // Cleared only after the call has returned, so a search that throws is tried again at
            // the next screenshot.
            out_.screenshot_folder = out_.find_screenshot_folder();
            out_.find_screenshot_folder = nullptr;
        }
        const PixelBuffer& picture =
            out_.last_flipped != nullptr ? *out_.last_flipped : form_.DXDraw1.surface();
        const std::filesystem::path path =
            save_screenshot(picture, out_.screenshot_folder,
                            local_screenshot_time(std::chrono::system_clock::now()));
        message_ = "screenshot saved to " + path_for_message(path_utf8(path));
        if (out_.errors != nullptr) {
            *out_.errors << message_ << '\n' << std::flush;
        }
    } catch (const std::exception& e) {
        // A failed screenshot is a failed output: the game plays on and
        // exits with 1.
        output_failed_ = true;
        message_ = e.what();
        if (out_.errors != nullptr) {
            *out_.errors << "towngame: " << e.what() << '\n' << std::flush;
        }
        if (out_.notice) {
            out_.notice(e.what());
        }
    }
    // Set for success and failure alike, from the time advance was last given: at 5,000,000 the
    // message shows until just before 7,000,000.
    message_until_us_ = now_us_ + MessageUs;
}

void GameSession::write_state_line() {
    if (out_.dump != nullptr &&
        !(*out_.dump << state_line(ticks_, form_.state(), form_.Caption) << '\n'
                     << std::flush)) {
        output_broke(out_.dump, "state file");
    }
}

void GameSession::run_tick() {
    // Written before the tick changes anything, so the first line, with tick 0, holds the state
    // the game started from.
    write_state_line();
    form_.dispatch([&] { form_.Timer1Timer(); });
    ++ticks_;
    deliver_replay();
}

void GameSession::run_frame(std::int64_t now_us) {
    form_.dispatch([&] { form_.DXTimer1Timer(now_us); });
}

void GameSession::advance(std::int64_t now_us, bool focused, bool minimized) {
    // Kept up to date even while paused, so that a message still runs out then.
    now_us_ = now_us;
    if (!running_) {
        return;
    }
    if (held_ || (pause_unfocused_ && (!focused || minimized))) {
        paused_ = true;
        return;
    }
    if (paused_) {
        paused_ = false;
        timer1_.restart(now_us);
    }
    // At most one tick runs per call, however long the gap. It comes before the frame, which
    // therefore shows its result.
    if (form_.Timer1.Enabled && timer1_.due(now_us)) {
        run_tick();
    }
    if (form_.DXTimer1.Enabled && focused && frames_.due(now_us)) {
        run_frame(now_us);
    }
}

std::int64_t GameSession::next_due_us(bool focused) const {
    std::int64_t due = form_.Timer1.Enabled && !paused_ ? timer1_.next_due_us()
                                                        : std::numeric_limits<std::int64_t>::max();
    if (form_.DXTimer1.Enabled && focused) {
        due = std::min(due, frames_.next_due_us());
    }
    // The message's end counts as due, so that a driver waiting for this time returns when the
    // overlay line has to go.
    if (now_us_ < message_until_us_) {
        due = std::min(due, message_until_us_);
    }
    return due;
}

std::vector<std::string> GameSession::overlay_lines() const {
    std::vector<std::string> lines;
    // Being held sets paused_ as well, but shows no "paused" line.
    if (paused_ && !held_) {
        lines.emplace_back("paused");
    }
    if (now_us_ < message_until_us_) {
        lines.push_back(message_);
    }
    return lines;
}

void GameSession::finish() {
    // Without this guard a second call would write the last state line twice.
    if (!finished_) {
        finished_ = true;
        running_ = false;
        write_state_line();
    }
}
