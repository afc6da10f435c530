// Showing the kept messages in a box or in the overlay.
#include "app/player_notices.h"

#include "app/chosen_level.h"
#include "engine/error_box.h"
#include "platform/player_messages.h"

#include <algorithm>
#include <string_view>
#include <utility>

// Moves kept messages to the player by one of two ways. show_unread_messages empties the store
// into one error box, while OverlayNotices holds timed notices that lines() filters by the clock
// on each call. tell() leaves a notice without a start time, so it stays hidden until start()
// runs; add() starts its own at once.
std::string player_line(const std::string& message) {
    constexpr std::string_view Prefix = "towngame: ";
    return message.starts_with(Prefix) ? message.substr(Prefix.size()) : message;
}

void show_unread_messages() {
    if (!player_messages_unread()) {
        return;
    }
    std::string text;
    for (const std::string& line : take_player_messages()) {
        if (!line.empty()) {
            text += (text.empty() ? "" : "\n") + player_line(line);
        }
    }
    if (!text.empty()) {
        show_error_box("towngame", text);
    }
}

void OverlayNotices::tell(const std::vector<std::string>& lines, std::int64_t shown_us) {
    told_ = Notice{lines, overlay_wrapped(lines), shown_us, std::nullopt};
}

void OverlayNotices::start(std::int64_t now_us) {
    if (told_ && !told_->from_us) {
        told_->from_us = now_us;
    }
}

void OverlayNotices::add(const std::vector<std::string>& messages, std::int64_t now_us,
                         const std::vector<std::string>& shown) {
    std::erase_if(kept_, [now_us](const Notice& n) { return !n.showing(now_us); });
    // The texts an incoming line is compared with: the caller's, then the loop's notice both
    // wrapped and unwrapped, as a long message matches only its unwrapped form.
    std::vector<std::string> said = shown;
    if (told_) {
        if (told_->showing(now_us)) {
            said.insert(said.end(), told_->shown.begin(), told_->shown.end());
        }
        said.insert(said.end(), told_->said.begin(), told_->said.end());
    }
    for (const std::string& message : messages) {
        const std::string line = player_line(message);
        if (!line.empty() && std::find(said.begin(), said.end(), line) == said.end()) {
            // With now_us at 1,000,000 the line shows up to 5,999,999 and is gone at 6,000,000.
            kept_.push_back(Notice{{}, overlay_wrapped({line}), ShownUs, now_us});
        }
    }
}

std::vector<std::string> OverlayNotices::lines(std::int64_t now_us) const {
    std::vector<std::string> out;
    if (told_ && told_->showing(now_us)) {
        out = told_->shown;
    }
    for (const Notice& n : kept_) {
        if (n.showing(now_us)) {
            out.insert(out.end(), n.shown.begin(), n.shown.end());
        }
    }
    return out;
}
