// Finding the slot mentions by hand: a regular expression library for one
// fixed pattern costs the browser's download 19 KB of code.
#include "level_tools/slot_mentions.h"

#include <array>

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A word character as \b and \w take it in the C locale.
bool is_word(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

constexpr std::array<std::string_view, 3> Kinds{"stone", "wall", "enemy"};

} // namespace

std::vector<SlotMention> slot_mentions(std::string_view message) {
    std::vector<SlotMention> found;
    std::size_t at = 0;
    while (at < message.size()) {
        const bool starts_word = at == 0 || !is_word(message[at - 1]);
        bool matched = false;
        for (const std::string_view kind : Kinds) {
            const std::size_t digits = at + kind.size() + 1;
            if (!starts_word || message.substr(at, kind.size()) != kind ||
                digits >= message.size() || message[digits - 1] != ' ') {
                continue;
            }
            std::size_t end = digits;
            while (end < message.size() && is_digit(message[end])) {
                ++end;
            }
            if (end > digits && (end == message.size() || !is_word(message[end]))) {
                found.push_back({at, end - at, message.substr(at, kind.size()),
                                 message.substr(digits, end - digits)});
                at = end;
                matched = true;
            }
            break;
        }
        if (!matched) {
            ++at;
        }
    }
    return found;
}
