// A game after start-up from the repository root: the form with its pictures,
// level and dialogue line, shown, and a few ticks run so that the player and
// the enemies have their animation frames.
#pragma once

#include "session/main_form.h"
#include "state/game_state.h"

#include <string>
#include <vector>

struct WarmedUpGame {
    GameState state;
    std::vector<std::string> errors;
    TForm1 form{state, [this](const std::string& message) { errors.push_back(message); }};

    explicit WarmedUpGame(int warm_up_ticks = 10) {
        form.show(0);
        run_ticks(warm_up_ticks);
    }

    // Logic ticks through the form's dispatch, as its timer runs them.
    void run_ticks(int n) {
        for (int i = 0; i < n; ++i) {
            form.dispatch([this] { form.Timer1Timer(); });
        }
    }

    // The start-up and warm-up errors in one line, empty when there were none.
    std::string error_text() const {
        std::string text;
        for (const std::string& e : errors) {
            text += (text.empty() ? "" : "; ") + e;
        }
        return text;
    }
};
