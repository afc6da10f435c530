// Showing the kept messages in a box or in the overlay.
#include "app/player_notices.h"

#include "engine/error_box.h"
#include "platform/player_messages.h"

#include <algorithm>
#include <string_view>
#include <utility>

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

void OverlayNotices::add(const std::vector<std::string>& messages, std::int64_t now_us,
                         const std::vector<std::string>& shown) {
    std::erase_if(notices_, [now_us](const Notice& n) { return n.until_us <= now_us; });
    for (const std::string& message : messages) {
        std::string line = player_line(message);
        if (!line.empty() && std::find(shown.begin(), shown.end(), line) == shown.end()) {
            notices_.push_back(Notice{std::move(line), now_us + ShownUs});
        }
    }
}

std::vector<std::string> OverlayNotices::lines(std::int64_t now_us) const {
    std::vector<std::string> out;
    for (const Notice& n : notices_) {
        if (n.until_us > now_us) {
            out.push_back(n.line);
        }
    }
    return out;
}
