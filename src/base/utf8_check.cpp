// The strict UTF-8 check of the byte ranges of each lead byte.
#include "base/utf8_check.h"

namespace {

// The number of bytes of the character led by `lead`, with the range its
// second byte must lie in; 0 for a byte that leads none.
struct Lead {
    std::size_t length;
    unsigned char low;
    unsigned char high;
};

Lead lead_of(unsigned char b) {
    if (b < 0x80) {
        return {1, 0, 0};
    }
    if (b >= 0xC2 && b <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    if (b == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (b == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (b >= 0xE1 && b <= 0xEF) {
        return {3, 0x80, 0xBF};
    }
    if (b == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (b >= 0xF1 && b <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    if (b == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    return {0, 0, 0};
}

bool in(char ch, unsigned char low, unsigned char high) {
    const auto b = static_cast<unsigned char>(ch);
    return b >= low && b <= high;
}

} // namespace

std::size_t first_non_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const Lead lead = lead_of(static_cast<unsigned char>(text[i]));
        if (lead.length == 0 || text.size() - i < lead.length) {
            return i;
        }
        if (lead.length > 1 && !in(text[i + 1], lead.low, lead.high)) {
            return i;
        }
        for (std::size_t k = 2; k < lead.length; ++k) {
            if (!in(text[i + k], 0x80, 0xBF)) {
                return i;
            }
        }
        i += lead.length;
    }
    return std::string_view::npos;
}
