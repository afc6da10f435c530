// The window's start-up to its first presented frame: the steps the game's
// window loop takes (the form with FormCreate, the window, the form's first
// showing, the session's first frame), then "presented NS" on standard
// output with the steady clock's nanoseconds, and exit. Run from the
// repository root, under towngame_startup_time.
#include "backend/sdl/sdl_window.h"
#include "base/cp1252.h"
#include "platform/clock.h"
#include "session/main_form.h"
#include "session/session.h"

#include <chrono>
#include <cstdio>

int main() {
    GameState state;
    TForm1 form(state, [](const std::string& message) {
        std::fprintf(stderr, "error: %s\n", message.c_str());
    });
    SdlWindow window(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight, cp1252_to_utf8(form.Caption));
    bool presented = false;
    form.DXDraw1.set_presenter([&](const PixelBuffer& p) {
        window.present(p);
        if (!presented) {
            presented = true;
            std::printf(
                "presented %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                           std::chrono::steady_clock::now().time_since_epoch())
                                           .count()));
            std::fflush(stdout);
        }
    });
    window.show();
    form.show(monotonic_us());
    GameSession session(form, std::nullopt, SessionOutputs{}, monotonic_us(), 16'667);
    // The first frame is due at once; without the focus it waits for it.
    for (int i = 0; i < 1000 && !presented; ++i) {
        while (window.poll()) {
        }
        session.advance(monotonic_us(), true);
    }
    return presented ? 0 : 1;
}
