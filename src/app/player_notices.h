// The game's messages shown to a player who has no console to read them
// in (platform/player_messages.h): in a message box before the window is
// up or once it is gone, and in the window's overlay while it is open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A message line as the player sees it: without the "towngame: " it starts
// with on standard error.
std::string player_line(const std::string& message);

// When nothing reads standard error, the messages kept and not yet shown,
// in one error box; else they are left for the window's overlay.
void show_unread_messages();

// The kept messages on their way to the overlay, each shown for a while
// from when it came.
class OverlayNotices {
  public:
    // Adds `messages`, come at `now_us`, but empty ones and those the
    // overlay already shows (`shown`: F12's, which also go to standard
    // error); drops those shown long enough.
    void add(const std::vector<std::string>& messages, std::int64_t now_us,
             const std::vector<std::string>& shown);
    // Those still to be shown at `now_us`, the oldest first.
    std::vector<std::string> lines(std::int64_t now_us) const;

    // Longer than F12's message: these name files and say what to do.
    static constexpr std::int64_t ShownUs = 5'000'000;

  private:
    struct Notice {
        std::string line;
        std::int64_t until_us;
    };
    std::vector<Notice> notices_;
};
