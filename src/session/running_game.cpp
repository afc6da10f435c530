// A running game's starts and restarts in the one window.
#include "session/running_game.h"

#include "session/level_reload.h"

#include <utility>

// Swaps one game for the next by pairing end, which keeps the player's choices and the held flag,
// with start, which puts them on the new form and session. One play overload takes a game already
// started, the other builds it once the old one is gone, and restart builds it while the old one
// still exists.
void RunningGame::play(std::unique_ptr<StartedGame> game,
                       std::optional<std::vector<InputEvent>> replay) {
    end();
    start(std::move(game), std::move(replay));
}

void RunningGame::play(const ContentFiles& content, std::optional<std::vector<InputEvent>> replay) {
    // The game that ran is gone before the next one loads its pictures.
    end();
    start(std::make_unique<StartedGame>(errors_, content), std::move(replay));
}

std::string RunningGame::restart(const ContentFiles& content) {
    std::string problem = reload_problem(content);
    std::unique_ptr<StartedGame> fresh;
    if (problem.empty()) {
        fresh = std::make_unique<StartedGame>(errors_, content);
        problem = reload_problem(content);
    }
    if (problem.empty()) {
        end();
        start(std::move(fresh), std::nullopt);
    }
    return problem;
}

// The session goes before the game because it refers to the form the game owns. A second call
// finds both pointers empty and leaves choices_ and held_ as they were.
void RunningGame::end() {
    if (session_) {
        choices_ = PlayerChoices{session_->pause_unfocused(), game_->form.debug_texts()};
        held_ = session_->held();
        session_->finish();
        session_.reset();
    }
    game_.reset();
}

void RunningGame::start(std::unique_ptr<StartedGame> game,
                        std::optional<std::vector<InputEvent>> replay) {
    // exchange yields the old value: false for the first game, which keeps its record stream, and
    // true from the second on.
    if (std::exchange(started_, true) && first_game_only_) {
        outputs_.record = nullptr;
    }
    game_ = std::move(game);
    show_frames_(window_, game_->form, choices_.debug_texts);
    const std::int64_t now_us = clock_();
    game_->form.show(now_us);
    session_ = std::make_unique<GameSession>(game_->form, std::move(replay), outputs_, now_us,
                                             frame_period_us_);
    session_->set_pause_unfocused(choices_.pause_unfocused);
    session_->set_held(held_);
}
