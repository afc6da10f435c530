// Test support: a private X display of a chosen size with the openbox window
// manager on it, for the window tests that need a real window manager, and
// the window's geometry as X and the manager give it (xwininfo, xprop).
// Not ready, with the reason, where Xvfb, openbox or the X tools are missing.
#pragma once

#include "support/child_process.h"
#include "support/run_command.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <utility>
#include <vector>

namespace wm_display {

struct Geometry {
    // The client area's place on the screen and its size.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The frame around it (_NET_FRAME_EXTENTS): left, right, top, bottom.
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool operator==(const Geometry&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const Geometry& g) {
    return o << g.width << " by " << g.height << " at " << g.x << "," << g.y << " (frame " << g.left
             << "," << g.right << "," << g.top << "," << g.bottom << ")";
}

inline bool have_program(const std::string& name) {
    return run_command_support::run_command("command -v " + name + " >/dev/null").exit_code == 0;
}

class WmDisplay {
  public:
    WmDisplay(int width, int height) {
        // One such display at a time on the machine: tests running side by
        // side would otherwise race for display numbers and for the pointer.
        lock_ = open("/tmp/towngame-wm-display.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666);
        if (lock_ >= 0) {
            flock(lock_, LOCK_EX);
        }
        for (const char* tool : {"Xvfb", "openbox", "xwininfo", "xprop", "xdotool"}) {
            if (!have_program(tool)) {
                why_not_ = std::string(tool) + " is not installed";
                return;
            }
        }
        // Xvfb picks a free display itself and writes its number to its
        // standard output, which is the pipe. Tests that start displays at
        // the same time may pick the same one; the loser exits, and is
        // started again.
        for (int attempt = 0; attempt < 20 && name_.empty(); ++attempt) {
            xvfb_ = child_process::start(
                {"/usr/bin/env", "Xvfb", "-displayfd", "1", "-screen", "0",
                 std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
                "/");
            std::string number;
            const bool told = wait_for([&] {
                pollfd p{xvfb_.output, POLLIN, 0};
                char c = 0;
                while (poll(&p, 1, 0) > 0 && read(xvfb_.output, &c, 1) == 1) {
                    if (c == '\n') {
                        return true;
                    }
                    number += c;
                }
                return child_process::stopped_running(xvfb_.pid);
            });
            if (told && !number.empty() &&
                number.find_first_not_of("0123456789") == std::string::npos &&
                !child_process::stopped_running(xvfb_.pid)) {
                name_ = ":" + number;
            } else {
                stop(xvfb_);
            }
        }
        if (name_.empty()) {
            why_not_ = "no private Xvfb display could be started";
            return;
        }
        openbox_ = child_process::start({"/usr/bin/env", "openbox"}, "/", {{"DISPLAY", name_}});
        if (!wait_for([&] {
                return run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
                       std::string::npos;
            })) {
            why_not_ = "openbox did not take the display";
        }
    }
    ~WmDisplay() {
        stop(openbox_);
        stop(xvfb_);
        if (lock_ >= 0) {
            close(lock_);
        }
    }
    WmDisplay(const WmDisplay&) = delete;
    WmDisplay& operator=(const WmDisplay&) = delete;

    // Empty when the display and its window manager are up.
    const std::string& why_not() const { return why_not_; }
    const std::string& name() const { return name_; }
    // The game's environment on this display: SDL's own driver for it, and
    // no leak check (the X libraries' caches SDL leaves at exit are no
    // fault of the game's; the leak check is the dummy driver's runs').
    std::vector<std::pair<std::string, std::optional<std::string>>> game_environment() const {
        return {{"DISPLAY", name_},
                {"SDL_VIDEODRIVER", std::nullopt},
                {"ASAN_OPTIONS", "detect_leaks=0"}};
    }

    // A command's output with DISPLAY set to this display.
    std::string run(const std::string& command) const {
        return run_command_support::run_command("DISPLAY=" + name_ + " " + command).out;
    }

    // The top-level window of process `pid`, once it is mapped; empty when
    // none came within the safety net of 20 seconds.
    std::string window_of(pid_t pid) const {
        std::string id;
        wait_for([&] {
            // A window that goes while xdotool looks (SDL makes its window
            // again for the renderer) makes it print an X error instead.
            std::istringstream lines(
                run("xdotool search --onlyvisible --pid " + std::to_string(pid)));
            for (std::string line; std::getline(lines, line);) {
                if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) {
                    id = line;
                    return true;
                }
            }
            return false;
        });
        return id;
    }

    std::optional<Geometry> geometry(const std::string& window) const {
        const std::string info = run("xwininfo -id " + window);
        const std::string extents = run("xprop -id " + window + " _NET_FRAME_EXTENTS");
        Geometry g;
        if (!field(info, "Absolute upper-left X:", g.x) ||
            !field(info, "Absolute upper-left Y:", g.y) || !field(info, "Width:", g.width) ||
            !field(info, "Height:", g.height)) {
            return std::nullopt;
        }
        const std::size_t eq = extents.find(" = ");
        if (eq != std::string::npos) {
            std::istringstream e(extents.substr(eq + 3));
            char comma = 0;
            e >> g.left >> comma >> g.right >> comma >> g.top >> comma >> g.bottom;
        }
        return g;
    }

    // The geometry once `done` holds for it, or as it stands when the
    // safety net of 20 seconds runs out (the window manager works
    // asynchronously).
    template <typename Done>
    Geometry geometry_when(const std::string& window, const Done& done) const {
        Geometry last;
        wait_for([&] {
            const std::optional<Geometry> g = geometry(window);
            if (g) {
                last = *g;
            }
            return g && done(*g);
        });
        return last;
    }

    // Asks `ready` every 20 ms for up to 20 s; whether it came true.
    template <typename Ready> static bool wait_for(const Ready& ready) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (ready()) {
                return true;
            }
            poll(nullptr, 0, 20);
        }
        return false;
    }

  private:
    static bool field(const std::string& text, const std::string& name, int& value) {
        const std::size_t at = text.find(name);
        return at != std::string::npos &&
               static_cast<bool>(std::istringstream(text.substr(at + name.size())) >> value);
    }

    static void stop(child_process::Started& s) {
        if (s.pid > 0) {
            kill(-s.pid, SIGTERM);
            child_process::finish(s, std::chrono::seconds(5));
            s.pid = -1;
        }
    }

    int lock_ = -1;
    std::string why_not_;
    std::string name_;
    child_process::Started xvfb_;
    child_process::Started openbox_;
};

} // namespace wm_display
