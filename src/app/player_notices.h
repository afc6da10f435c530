// The game's messages shown to a player who has no console to read them
// in (platform/player_messages.h): in a message box before the window is
// up or once it is gone, and in the window's overlay while it is open,
// beside the window loop's own notices.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A message line as the player sees it: without the "towngame: " it starts
// with on standard error.
std::string player_line(const std::string& message);

// When nothing reads standard error, the messages kept and not yet shown,
// in one error box; else they are left for the window's overlay.
void show_unread_messages();

// The overlay's notices, each shown for a while from when it started: the
// loop's own (a reload, a level chosen, a setting given up), one at a time,
// started once the game has run after it, so that an error box its first
// frame opens does not take its time; and the kept messages, each from when
// it came.
class OverlayNotices {
  public:
    // `lines` in place of the loop's notice before, to be shown for
    // `shown_us` from the next start().
    void tell(const std::vector<std::string>& lines, std::int64_t shown_us);
    // The loop's notice told since the last call starts at `now_us`.
    void start(std::int64_t now_us);
    // Adds `messages`, come at `now_us`, but empty ones and those the
    // overlay already says, as said before wrapping: `shown` (F12's, which
    // also go to standard error) and the loop's notice; drops those shown
    // long enough.
    void add(const std::vector<std::string>& messages, std::int64_t now_us,
             const std::vector<std::string>& shown);
    // Those still to be shown at `now_us`, wrapped as the overlay shows
    // them: the loop's notice, then the kept messages, the oldest first.
    std::vector<std::string> lines(std::int64_t now_us) const;

    // Longer than F12's message: these name files and say what to do.
    static constexpr std::int64_t ShownUs = 5'000'000;

  private:
    struct Notice {
        // As said (the loop's notice only), and as wrapped for the overlay.
        std::vector<std::string> said;
        std::vector<std::string> shown;
        std::int64_t shown_us = 0;
        // None until it starts.
        std::optional<std::int64_t> from_us;

        bool showing(std::int64_t now_us) const { return from_us && now_us < *from_us + shown_us; }
    };
    std::optional<Notice> told_;
    std::vector<Notice> kept_;
};
