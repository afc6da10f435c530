// The windowed game in an SDL window.
#include "app/window_loop.h"

#include "app/window_contract.h"
#include "app/window_session_loop.h"
#include "backend/sdl/sdl_window.h"
#include "base/cp1252.h"
#include "platform/stop_signals.h"

#include <iostream>
#include <memory>

static_assert(GameWindow<SdlWindow>);
static_assert(OptionsMenuWindow<SdlWindow>);

int run_window(const ContentFiles& content, std::optional<std::vector<InputEvent>> replay,
               SessionOutputs outputs, RunOutputFiles& files, const WindowRun& ws) {
    RepeatedErrors errors(show_game_error_box, std::cerr);
    // Without a display the game stops before start-up shows any box. The
    // video started here is the window's: SDL starts it once. Start-up still
    // ends at SIGINT and SIGTERM, also behind an error box: SDL's handlers,
    // which turn them into a quit for the message loop, come in after it.
    const StopSignalHandling without_sdl;
    const SdlVideo video;
    const StopSignalHandling with_sdl;
    without_sdl.put_back();
    auto game = std::make_unique<StartedGame>(errors, content);
    with_sdl.put_back();
    hang_up_as_terminate();
    SdlWindow window(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight,
                     cp1252_to_utf8(game->form.Caption), window_opening(ws.settings));
    return play_in_window(window, content, std::move(game), std::move(replay), std::move(outputs),
                          files, ws, errors);
}
