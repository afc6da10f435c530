// The error box's text, the same in every build.
#include "engine/error_box.h"

std::string error_box_text(const std::string& message) {
    if (message.empty()) {
        return message;
    }
    // Compare the last character, not the last UTF-8 byte: find its start.
    std::size_t start = message.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(message[start]) & 0xC0) == 0x80) {
        --start;
    }
    const unsigned char lead = static_cast<unsigned char>(message[start]);
    if (lead > '.') {
        return message + ".";
    }
    return message;
}
