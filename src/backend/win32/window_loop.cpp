// The windowed game in a Win32 window.
#include "app/window_loop.h"

#include "app/window_contract.h"
#include "app/window_session_loop.h"
#include "backend/win32/dpi_awareness.h"
#include "backend/win32/win32_window.h"
#include "base/cp1252.h"

#include <iostream>
#include <memory>

// Starts the game, builds its still hidden window from the game's form, then hands both to the
// session loop, whose result becomes that of the run.
static_assert(GameWindow<Win32Window>);
static_assert(OptionsMenuWindow<Win32Window>);

int run_window(const ContentFiles& content, std::optional<std::vector<InputEvent>> replay,
               SessionOutputs outputs, RunOutputFiles& files, const WindowRun& ws) {
    // Windows wants DPI awareness set before the process has its first window, error boxes
    // included.
    become_dpi_aware();
    RepeatedErrors errors(show_game_error_box, std::cerr);
    auto game = std::make_unique<StartedGame>(errors, content);
    // Reads the caption while `game` is still owned here, as the next statement moves it away; a
    // PlatformError from the constructor passes on to the caller.
    Win32Window window(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight,
                       cp1252_to_utf8(game->form.Caption), window_opening(ws.settings));
    return play_in_window(window, content, std::move(game), std::move(replay), std::move(outputs),
                          files, ws, errors);
}
