// Escaping and shortening outside text for messages.
#include "base/message_text.h"

#include <cstdint>
#include <cstdio>

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s` for a
// character from U+00A0 up (printable), or 0.
std::size_t printable_sequence(std::string_view s) {
    const auto b = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                               : lead >= 0xE0                 ? 3
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                                                              : 0;
    if (length == 0 || s.size() < length) {
        return 0;
    }
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((b(i) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (b(i) & 0x3F);
    }
    const std::uint32_t least[] = {0, 0, 0xA0, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// `text` escaped, cut after `max_bytes` of it with "...". A backslash is
// doubled where `double_backslash`, so that quoted text reads back as it was.
std::string escaped(std::string_view text, std::size_t max_bytes, bool double_backslash) {
    std::string out;
    std::size_t used = 0;
    while (used < text.size()) {
        const std::string_view rest = text.substr(used);
        const auto b = static_cast<unsigned char>(rest[0]);
        const std::size_t sequence = b >= 0x80 ? printable_sequence(rest) : 0;
        const std::size_t take = sequence > 0 ? sequence : 1;
        if (used + take > max_bytes) {
            return out + "...";
        }
        if (sequence > 0) {
            out.append(rest.substr(0, sequence));
        } else if (b < 0x20 || b >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        } else if (b == '\\' && double_backslash) {
            out += "\\\\";
        } else {
            out += rest[0];
        }
        used += take;
    }
    return out;
}

} // namespace

std::string quoted_for_message(std::string_view text) {
    return "\"" + escaped(text, MaxQuotedBytes, true) + "\"";
}

std::string path_for_message(std::string_view path) {
    return escaped(path, MaxPathBytes, false);
}
