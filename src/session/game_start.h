// What every driver of the game (the window, the browser page, the headless
// run and the map) starts and ends alike: the state with the form made on
// it, FormCreate's failures shown as the driver shows errors, and the run's
// output files opened once start-up has passed and closed at the end.
#pragma once

#include "content/content_files.h"
#include "platform/output_files.h"
#include "session/error_reports.h"
#include "session/main_form.h"
#include "session/session.h"
#include "state/game_state.h"

#include <functional>
#include <ostream>
#include <string>

// The game's error box, with the game's name for its title.
void show_game_error_box(const std::string& message);
// Shows each error as the line "error: <the box's text>" on `err`: the box
// of a run without a window.
std::function<void(const std::string&)> error_lines_to(std::ostream& err);

// A fresh game: the state and the form made on it. FormCreate runs inside,
// reading the level and dialogue line from `content`.
struct StartedGame {
    // Each failure goes to `report` as it comes.
    StartedGame(const TForm1::ErrorReport& report, const ContentFiles& content);
    // Each failure goes through `errors`, which shows one that repeats once.
    StartedGame(RepeatedErrors& errors, const ContentFiles& content);

    GameState state;
    TForm1 form;
};

// Opens `files` once start-up has passed. When one cannot be made: the last
// error's repeats counted, "towngame: <what failed>" on `log`, and false.
bool open_run_outputs(RunOutputFiles& files, RepeatedErrors& errors, std::ostream& log);
// Ends the run: the session's last state line, the count of the last error's
// repeats, then `files` closed, a failure to close on `log`. False when an
// output failed during the run or at its close.
bool finish_run(GameSession& session, RepeatedErrors& errors, RunOutputFiles& files,
                std::ostream& log);
