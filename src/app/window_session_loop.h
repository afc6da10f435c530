// The windowed game's message loop, the same for every native window: the
// run's outputs opened once the window is up, the session fed with the
// window's events and the real clock, sleeping in the window's wait until
// the next tick or frame, a level dropped on the window or chosen in the
// menu played in it, and what the player changed written back. A backend
// makes its window and calls play_in_window; what the loop asks of the
// window is app/window_contract.h's.
#pragma once

#include "app/chosen_level.h"
#include "app/levels_folder.h"
#include "app/player_notices.h"
#include "app/settings_file.h"
#include "app/window_contract.h"
#include "app/window_loop.h"
#include "app/window_menu.h"
#include "backend/common/window_opening.h"
#include "base/cp1252.h"
#include "base/message_text.h"
#include "platform/clock.h"
#include "platform/file_watch.h"
#include "platform/player_messages.h"
#include "platform/utf8_path.h"
#include "session/game_start.h"
#include "session/level_reload.h"
#include "session/running_game.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// The window's opening settings.
inline WindowOpening window_opening(const Settings& s) {
    WindowOpening c;
    c.scale = s.scale;
    c.scale_factor = s.scale_factor;
    c.fullscreen = s.fullscreen;
    c.maximised = s.maximised;
    c.centered = s.centered;
    c.x = s.x;
    c.y = s.y;
    c.display = s.display;
    c.bindings = s.bindings;
    return c;
}

// Where a window is: its monitor and its place from that monitor's corner.
struct MonitorPlace {
    int x = 0;
    int y = 0;
    int display = 0;
    bool operator==(const MonitorPlace&) const = default;
};

template <class Window> MonitorPlace place_of(const Window& window) {
    MonitorPlace p;
    window.position(p.x, p.y);
    p.display = window.display();
    return p;
}

// Where the window was put when it opened, as place_of tells it.
template <class Window> MonitorPlace opened_place_of(const Window& window) {
    MonitorPlace p;
    window.opened_position(p.x, p.y);
    p.display = window.display();
    return p;
}

// With remember_window, the changes to write when the window closes: where
// it closed, when the player moved it from where it opened, and whether it
// was maximised. A maximised window keeps the place it is put back to.
template <class Window>
std::vector<std::pair<std::string, std::string>>
closing_changes(const Settings& settings, const Window& window, const MonitorPlace& opened) {
    std::vector<std::pair<std::string, std::string>> changes;
    if (!settings.remember_window || window.fullscreen()) {
        return changes;
    }
    const bool maximised = window.maximised();
    if (maximised != settings.maximised) {
        changes.emplace_back("maximised", maximised ? "true" : "false");
    }
    if (const MonitorPlace closed = place_of(window); !maximised && closed != opened) {
        for (auto& change : closing_place(settings, closed.x, closed.y, closed.display)) {
            changes.push_back(std::move(change));
        }
    }
    return changes;
}

// The files --watch watches: the level and dialogue files where they are
// now, and where they would be made.
std::vector<std::filesystem::path> watched_files(const ContentFiles& content);

// The disk is looked at for --watch no more often than this.
constexpr std::int64_t WatchPeriodUs = 250'000;

// Runs the game started from `content` in `window` until it closes; the
// exit code (1 when an output or a save of the settings failed). With
// ws.watch, a change to a content file on disk starts the level afresh in
// the same window, once its files read well before and after it (a save
// that lands while start-up reads may have been read half); else the last
// good level plays on. The overlay says which. A file dropped on the window
// or a level chosen in the menu starts afresh on it, and the overlay shows
// its first errors; --watch then watches it.
template <class Window>
requires GameWindow<Window> && OptionsMenuWindow<Window>
int play_in_window(Window& window, const ContentFiles& content, std::unique_ptr<StartedGame> game,
                   std::optional<std::vector<InputEvent>> replay, SessionOutputs outputs,
                   RunOutputFiles& files, const WindowRun& ws, RepeatedErrors& errors) {
    if (!open_run_outputs(files, errors, std::cerr)) {
        return 1;
    }
    outputs.record = files.record.is_open() ? &files.record : nullptr;
    outputs.dump = files.dump.is_open() ? &files.dump : nullptr;
    outputs.last_flipped = &window.last_picture();
    const bool replaying = replay.has_value();
    window.show();
    if (!window.placement_note().empty()) {
        std::cerr << "towngame: " << window.placement_note() << '\n';
    }
    const MonitorPlace opened = opened_place_of(window);

    RunningGame running(window, errors, outputs, monotonic_us,
                        1'000'000 / std::max(1, window.refresh_rate_hz()),
                        PlayerChoices{ws.settings.pause_unfocused, ws.settings.debug_texts});
    running.record_first_game_only();
    running.play(std::move(game), std::move(replay));
    std::string shown_caption = running.form().Caption;
    bool fullscreen = window.fullscreen();
    SettingsSaves saves(ws.file, std::cerr);

    // The options menu, never in a replay; it keeps the settings as it last
    // left them.
    WindowMenu<Window> menu(window, ws.settings, ws.from_flags, !replaying, MenuHost::Window,
                            ws.levels_folder);

    // The level and dialogue playing: the run's, or a level chosen since.
    ContentFiles playing = content;
    std::optional<FileWatch> watch;
    std::error_code no_folder;
    const std::filesystem::path game_folder = std::filesystem::current_path(no_folder);
    if (ws.watch) {
        watch.emplace(watched_files(playing));
    }
    std::int64_t next_watch_us = monotonic_us() + WatchPeriodUs;
    // The overlay's notices: a reload, a level chosen, a setting given up;
    // and our messages to a player without a console (the window's
    // placement note).
    OverlayNotices notices;
    const auto show = [&](const std::vector<std::string>& lines) {
        notices.tell(lines, GameSession::MessageUs);
    };
    const auto say = [&](const std::vector<std::string>& lines) {
        show(lines);
        for (const std::string& line : lines) {
            if (outputs.messages != nullptr) {
                *outputs.messages << "towngame: " << line << std::endl;
            }
        }
    };
    // `lines` and, once a level started afresh, that the recording holds
    // the game before it.
    bool recording = running.recording();
    const auto with_recording_end = [&](std::vector<std::string> lines) {
        if (recording && !running.recording()) {
            recording = false;
            lines.push_back("the recording in " + path_for_message(path_utf8(files.record_path)) +
                            " ends with the level before: a replay plays one level from its start");
        }
        return lines;
    };
    const auto reload = [&] {
        // A game folder deleted and made again is entered again, so that
        // the game's own files are read from the new one.
        std::error_code ec;
        std::filesystem::current_path(game_folder, ec);
        say(with_recording_end({reload_line(playing, running.restart(playing))}));
    };
    // `file` afresh, from its start-up; empty: the town, the game's own.
    const auto play_level = [&](const std::filesystem::path& file) {
        playing.level = file.empty() ? ContentFiles{}.level : GameFile::given(file);
        running.play(playing);
        if (watch) {
            watch.emplace(watched_files(playing));
        }
        say(with_recording_end(file.empty() ? std::vector<std::string>{}
                                            : chosen_level_lines(file)));
    };

    while (running.session().running()) {
        // Sleep in the event wait until whichever comes first: an event, the
        // next tick, or the next frame slot while frames run. Rounded up to
        // whole milliseconds: the last part of one is slept, not spun.
        const std::int64_t wait_us =
            running.session().next_due_us(window.has_focus()) - monotonic_us();
        const int timeout_ms =
            static_cast<int>(std::clamp<std::int64_t>((wait_us + 999) / 1000, 0, 100));
        std::optional<WindowEvent> e = timeout_ms > 0 ? window.wait(timeout_ms) : window.poll();
        for (; e && running.session().running(); e = window.poll()) {
            if (menu.take(*e, running.session(), running.form(), saves)) {
                fullscreen = window.fullscreen();
                if (const std::optional<std::filesystem::path> chosen = menu.take_chosen()) {
                    play_level(*chosen);
                }
                continue;
            }
            if (e->kind == WindowEvent::Kind::DropFile) {
                play_level(utf8_path(window.take_dropped()));
                continue;
            }
            running.session().handle(*e);
        }
        // A change whose lock another program holds is tried again, and
        // the player told when it is given up.
        saves.retry();
        if (std::string note = saves.take_note(); !note.empty()) {
            show({note});
        }
        if (watch && monotonic_us() >= next_watch_us) {
            next_watch_us = monotonic_us() + WatchPeriodUs;
            if (running.session().running() && watch->changed()) {
                reload();
            }
        }
        running.session().advance(monotonic_us(), window.has_focus(), window.minimized());
        const std::int64_t now_us = monotonic_us();
        notices.start(now_us);
        std::vector<std::string> overlay = running.session().overlay_lines();
        if (std::vector<std::string> kept = take_player_messages(); !kept.empty()) {
            notices.add(kept, now_us, overlay);
        }
        for (std::string& line : notices.lines(now_us)) {
            overlay.push_back(std::move(line));
        }
        window.set_overlay(overlay);
        if (running.form().Caption != shown_caption) {
            shown_caption = running.form().Caption;
            window.set_caption(cp1252_to_utf8(shown_caption));
        }
        if (window.fullscreen() != fullscreen) {
            fullscreen = window.fullscreen();
            saves.save({{"fullscreen", fullscreen ? "true" : "false"}});
        }
    }
    saves.finish(closing_changes(menu.settings(), window, opened));
    // A failed save is a failed output.
    const bool finished = finish_run(running.session(), errors, files, std::cerr);
    return finished && !saves.failed() ? 0 : 1;
}
