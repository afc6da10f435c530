// Escaping and shortening outside text for messages.
#include "app/message_text.h"

#include <cstdio>

// Puts the first MaxQuotedBytes bytes of a text in double quotes and escapes them one by one; the
// limit counts input bytes, so the escaped result can be longer.
std::string quoted_for_message(std::string_view text) {
    const bool cut = text.size() > MaxQuotedBytes;
    std::string out = "\"";
    for (const char ch : text.substr(0, MaxQuotedBytes)) {
        // Unsigned, so that bytes from 0x80 up are not negative and print as two digits: 0xE9
        // becomes \xE9.
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        } else if (b == '\\') {
            out += "\\\\";
        } else {
            out += ch;
        }
    }
    return out + (cut ? "...\"" : "\"");
}
