// A game running in a window or on the page, which can start afresh on
// other content in the same place: it owns the started game, its session
// and the frames the window shows, and a restart keeps the outputs and what
// the player chose for the game that ran.
#pragma once

#include "content/content_files.h"
#include "session/error_reports.h"
#include "session/frames_to_window.h"
#include "session/game_start.h"
#include "session/input_script.h"
#include "session/session.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the player chose for a game that a restart keeps: the session's
// pause_unfocused and the form's debug_texts. The defaults are a headless
// run's.
struct PlayerChoices {
    bool pause_unfocused = false;
    bool debug_texts = true;
};

// The first game plays as `first` says; each game after it keeps what the
// player chose for the one before, and whether the options menu held it.
class RunningGame {
  public:
    // Each game's frames go to `window` (present, as present_frames_in wants),
    // FormCreate's failures through `errors`, and each session writes to
    // `outputs`, its frame slots `frame_period_us` apart. `clock` gives the
    // time a game is shown and its session starts at, read after start-up.
    // The window and the clock are kept as plain pointers rather than in
    // std::function, which would add to the page's download.
    template <class Window>
    RunningGame(Window& window, RepeatedErrors& errors, SessionOutputs outputs,
                std::int64_t (*clock)(), std::int64_t frame_period_us, PlayerChoices first = {})
        : window_(&window), show_frames_([](void* w, TForm1& form, bool debug_texts) {
              present_frames_in(*static_cast<Window*>(w), form, debug_texts);
          }),
          errors_(errors), outputs_(std::move(outputs)), clock_(clock),
          frame_period_us_(frame_period_us), choices_(first) {}

    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Plays `game`, started by the driver, under `replay` when there is one;
    // the game that ran ends first (end()).
    void play(std::unique_ptr<StartedGame> game, std::optional<std::vector<InputEvent>> replay);
    // Plays `content` from its start-up, whatever it reports: the game that
    // ran ends first, then FormCreate reads `content`.
    void play(const ContentFiles& content,
              std::optional<std::vector<InputEvent>> replay = std::nullopt);
    // Plays `content` from its start-up once its files read well before and
    // after it (a save that lands while start-up reads may have been read
    // half). Returns what kept it (reload_problem), and then the game that
    // runs plays on; empty when the new game plays.
    std::string restart(const ContentFiles& content);
    // Ends the game that runs: its session's last state line is written.
    void end();

    // Games started after the first record no input: a recording replays
    // one level from its start, and the ticks of a second game would begin
    // at 0 again (the window's --record; the page records each game).
    void record_first_game_only() { first_game_only_ = true; }
    // Whether games started from now on record their input.
    bool recording() const { return outputs_.record != nullptr; }

    // The game that plays, once one does.
    GameSession& session() { return *session_; }
    TForm1& form() { return game_->form; }

  private:
    // Shows `game` and starts its session.
    void start(std::unique_ptr<StartedGame> game, std::optional<std::vector<InputEvent>> replay);

    void* window_;
    void (*show_frames_)(void* window, TForm1&, bool debug_texts);
    RepeatedErrors& errors_;
    SessionOutputs outputs_;
    std::int64_t (*clock_)();
    std::int64_t frame_period_us_;
    std::unique_ptr<StartedGame> game_;
    std::unique_ptr<GameSession> session_;
    PlayerChoices choices_;
    bool held_ = false;
    bool started_ = false;
    bool first_game_only_ = false;
};
