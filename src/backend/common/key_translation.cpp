// The virtual keys the bindings can name, by the table of input/key_codes.h.
#include "backend/common/key_translation.h"

#include "input/key_codes.h"
#include "state/virtual_keys.h"

// Turns a virtual key into the bindings' key code, by ranges first and then by a switch. Letters
// become lower case, so 'A' (65) gives 'a' (97), and digits keep their value. Anything else gives
// 0, which InputRouter::key handles apart.
KeyCode key_of_virtual_key(VirtualKey vk, bool extended) {
    if (vk >= 'A' && vk <= 'Z') {
        return vk - 'A' + 'a';
    }
    if (vk >= '0' && vk <= '9') {
        return vk;
    }
    if (vk >= VkF1 && vk <= VkF12) {
        // Needs F1 to F12 to be consecutive in both numberings: VkF1 + 4 gives KeyF1 + 4.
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
