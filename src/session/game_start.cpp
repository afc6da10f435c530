// The start and end of a run that every driver shares.
#include "session/game_start.h"

#include "engine/error_box.h"

namespace {

// Builds the state and form, passes errors on to a box, a stream or a counter, and brackets the
// run by opening and closing its output files. Failures to open or close are written to the
// caller's log and turned into a false result.
constexpr const char* ApplicationTitle = "towngame";

} // namespace

void show_game_error_box(const std::string& message) {
    show_error_box(ApplicationTitle, message);
}

std::function<void(const std::string&)> error_lines_to(std::ostream& err) {
    return
        [&err](const std::string& message) { err << "error: " << error_box_text(message) << '\n'; };
}

// The struct declares state before form, so state is already constructed when the form receives
// it.
StartedGame::StartedGame(const TForm1::ErrorReport& report, const ContentFiles& content)
    : form(state, report, content) {}

StartedGame::StartedGame(RepeatedErrors& errors, const ContentFiles& content)
    : StartedGame([&errors](const std::string& message) { errors.report(message); }, content) {}

bool open_run_outputs(RunOutputFiles& files, RepeatedErrors& errors, std::ostream& log) {
    try {
        files.open();
    } catch (const OutputError& e) {
        errors.finish();
        log << "towngame: " << e.what() << '\n';
        return false;
    }
    return true;
}

bool finish_run(GameSession& session, RepeatedErrors& errors, RunOutputFiles& files,
                std::ostream& log) {
    session.finish();
    errors.finish();
    const std::string closing = files.close();
    if (!closing.empty()) {
        log << "towngame: " << closing << '\n';
    }
    // An empty closing text means the close succeeded; a failure earlier in the session still
    // gives false.
    return closing.empty() && !session.output_failed();
}
