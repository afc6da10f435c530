// Cutting the window title at a character boundary.
#include "backend/common/window_title.h"

std::string window_title(const std::string& caption_utf8) {
    if (caption_utf8.size() <= MaxTitleBytes) {
        return caption_utf8;
    }
    std::size_t end = MaxTitleBytes - 3;
    // Back over continuation bytes (10xxxxxx) to the start of a character.
    while (end > 0 && (static_cast<unsigned char>(caption_utf8[end]) & 0xC0U) == 0x80U) {
        --end;
    }
    return caption_utf8.substr(0, end) + "...";
}
