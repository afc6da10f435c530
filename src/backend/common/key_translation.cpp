// The virtual keys the bindings can name, by the table of input/key_codes.h.
#include "backend/common/key_translation.h"

#include "input/key_codes.h"

namespace {

// The Windows virtual keys of the keys that are no letter or digit.
constexpr std::uint16_t VkBack = 0x08;
constexpr std::uint16_t VkTab = 0x09;
constexpr std::uint16_t VkReturn = 0x0D;
constexpr std::uint16_t VkEscape = 0x1B;
constexpr std::uint16_t VkSpace = 0x20;
constexpr std::uint16_t VkLeft = 0x25;
constexpr std::uint16_t VkUp = 0x26;
constexpr std::uint16_t VkRight = 0x27;
constexpr std::uint16_t VkDown = 0x28;
constexpr std::uint16_t VkF1 = 0x70;
constexpr std::uint16_t VkF12 = 0x7B;

} // namespace

std::int32_t key_of_virtual_key(std::uint16_t vk, bool extended) {
    if (vk >= 'A' && vk <= 'Z') {
        return vk - 'A' + 'a';
    }
    if (vk >= '0' && vk <= '9') {
        return vk;
    }
    if (vk >= VkF1 && vk <= VkF12) {
        return KeyF1 + (vk - VkF1);
    }
    switch (vk) {
    case VkReturn:
        return extended ? KeyKeypadEnter : KeyReturn;
    case VkEscape:
        return KeyEscape;
    case VkBack:
        return KeyBackspace;
    case VkTab:
        return KeyTab;
    case VkSpace:
        return KeySpace;
    case VkUp:
        return KeyUp;
    case VkDown:
        return KeyDown;
    case VkLeft:
        return KeyLeft;
    case VkRight:
        return KeyRight;
    default:
        return 0;
    }
}
