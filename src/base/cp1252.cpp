// Windows-1252 <-> UTF-8 conversion tables and the code page's upper case.
#include "base/cp1252.h"

#include <array>
#include <cstdint>

namespace {

// Code points of bytes 0x80 to 0x9F; 0 where the code page has no character
// (those bytes map to the C1 control of the same value, as Windows does).
constexpr std::array<char32_t, 32> high_table = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Widens a byte to its code point; a byte outside 0x80 to 0x9F, or one with a 0 in the table,
// keeps its own value.
char32_t code_point(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F && high_table[b - 0x80] != 0) {
        return high_table[b - 0x80];
    }
    return b;
}

// Three bytes are enough, since the highest code point the table yields is 0x2122. For example
// 0x20AC becomes E2 82 AC.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char upper(char ch) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 'a' && b <= 'z') {
        return static_cast<char>(b - 0x20);
    }
    switch (b) {
    case 0x9A: // s caron
    case 0x9C: // oe
    case 0x9E: // z caron
        // These three pairs lie 0x10 apart, not 0x20: 0x9A becomes 0x8A.
        return static_cast<char>(b - 0x10);
    case 0xFF: // y diaeresis
        // Must come before the range test below, which would turn 0xFF into 0xDF, a different
        // letter.
        return static_cast<char>(0x9F);
    default:
        break;
    }
    // 0xF7 is the division sign; subtracting 0x20 would make it 0xD7, the multiplication sign.
    if (b >= 0xE0 && b != 0xF7) {
        return static_cast<char>(b - 0x20);
    }
    return ch;
}

} // namespace

std::string cp1252_to_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        append_utf8(out, code_point(static_cast<unsigned char>(ch)));
    }
    return out;
}

std::string utf8_to_cp1252(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        char32_t c = 0;
        std::size_t len = 1;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            c = b & 0x07;
        } else {
            out += '?';
            ++i;
            continue;
        }
        // The length test comes first, so a sequence cut off by the end of the text is not read
        // past it.
        bool valid = i + len <= text.size();
        for (std::size_t k = 1; valid && k < len; ++k) {
            unsigned char cont = static_cast<unsigned char>(text[i + k]);
            valid = (cont & 0xC0) == 0x80;
            c = (c << 6) | (cont & 0x3F);
        }
        if (!valid) {
            out += '?';
            // Only the lead byte is consumed, so the bytes after it are read afresh: E2 41 gives
            // "?A".
            ++i;
            continue;
        }
        i += len;
        char mapped = '?';
        // A code point below 0x100 is its own byte unless the table gives that byte to another
        // character: U+0081 passes as 0x81, while U+0080 ends as '?' because 0x80 is the euro
        // sign.
        if (c < 0x100 && !(c >= 0x80 && c <= 0x9F && high_table[c - 0x80] != 0)) {
            mapped = static_cast<char>(c);
        } else {
            // Zero was handled above, so the table's 0 entries cannot match here. U+20AC is found
            // at k = 0 and gives 0x80.
            for (std::size_t k = 0; k < high_table.size(); ++k) {
                if (high_table[k] == c) {
                    mapped = static_cast<char>(0x80 + k);
                }
            }
        }
        out += mapped;
    }
    return out;
}

std::string cp1252_upper(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        ch = upper(ch);
    }
    return out;
}
