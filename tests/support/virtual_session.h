// Test support: the windowed game's loop core in a real SdlWindow under
// SDL's dummy video driver, driven on a virtual clock in 1 ms steps, with
// every output captured.
#pragma once

#include "app/window_menu.h"
#include "backend/sdl/sdl_window.h"
#include "base/cp1252.h"
#include "session/main_form.h"
#include "session/session.h"
#include "support/pushed_events.h"
#include "support/text_lines.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace session_support {

class VirtualSession {
  public:
    static constexpr std::int64_t FramePeriodUs = 16'667;

    explicit VirtualSession(std::optional<std::vector<InputEvent>> replay = std::nullopt,
                            const std::string& screenshot_folder = ".",
                            const WindowOpening& config = WindowOpening{}) {
        pushed_events::use_dummy_video();
        form = std::make_unique<TForm1>(
            state, [this](const std::string& message) { errors.push_back(message); });
        window = std::make_unique<SdlWindow>(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight,
                                             cp1252_to_utf8(form->Caption), config);
        form->DXDraw1.set_presenter([this](const PixelBuffer& p) { window->present(p); });
        window->show();
        form->show(0);
        SessionOutputs out;
        out.record = &record;
        out.dump = &dump;
        out.messages = &messages;
        out.errors = &messages;
        out.screenshot_folder = screenshot_folder;
        // As the window loop wires them.
        out.last_flipped = &window->last_picture();
        session = std::make_unique<GameSession>(*form, std::move(replay), out, 0, FramePeriodUs);
    }

    std::uint32_t id() const { return window->id(); }

    // Takes every waiting window event into the session (through the
    // options menu once open_menu_with has given one).
    void pump() {
        while (auto e = window->poll()) {
            if (menu && menu->take(*e, *session, *form, *saves)) {
                continue;
            }
            session->handle(*e);
        }
    }
    // The options menu as in the window's loop, its changes written to
    // `settings_file`; Escape opens it when `allowed` (not in a replay).
    void open_menu_with(const std::filesystem::path& settings_file, bool allowed) {
        saves = std::make_unique<SettingsSaves>(settings_file, messages);
        menu = std::make_unique<WindowMenu<SdlWindow>>(*window, Settings{}, std::set<std::string>{},
                                                       allowed);
    }
    // Runs the loop up to virtual time `t_us`: each millisecond the waiting
    // events, then what is due, then the overlay, as the window's loop does.
    void run_until(std::int64_t t_us) {
        while (now_us < t_us && session->running()) {
            now_us += 1000;
            pump();
            session->advance(now_us, window->has_focus(), window->minimized());
            window->set_overlay(session->overlay_lines());
        }
    }
    // Closes the window the way a user does and ends the session.
    void close() {
        pushed_events::quit();
        pump();
        session->finish();
    }

    GameState state;
    std::ostringstream record;
    std::ostringstream dump;
    std::ostringstream messages;
    std::vector<std::string> errors;
    std::int64_t now_us = 0;
    // Declared after the outputs they write to, so they go first.
    std::unique_ptr<TForm1> form;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SettingsSaves> saves;
    std::unique_ptr<WindowMenu<SdlWindow>> menu;
};

} // namespace session_support
