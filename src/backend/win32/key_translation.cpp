// The virtual keys the bindings can name, by the table of input/key_codes.h.
#include "backend/win32/key_translation.h"

#include "input/key_codes.h"

#include <windows.h>

// Maps a Win32 virtual key to the code the bindings use, with letters in lower case ('A', 65,
// gives 97) and 0 for a key that has none.
std::int32_t key_of_virtual_key(std::uint16_t vk, bool extended) {
    if (vk >= 'A' && vk <= 'Z') {
        return vk - 'A' + 'a';
    }
    if (vk >= '0' && vk <= '9') {
        return vk;
    }
    if (vk >= VK_F1 && vk <= VK_F12) {
        // Relies on consecutive codes: F5 gives KeyF1 + 4.
        return KeyF1 + (vk - VK_F1);
    }
    switch (vk) {
    case VK_RETURN:
        // Both Enter keys send VK_RETURN; the extended flag marks the keypad's.
        return extended ? KeyKeypadEnter : KeyReturn;
    case VK_ESCAPE:
        return KeyEscape;
    case VK_BACK:
        return KeyBackspace;
    case VK_TAB:
        return KeyTab;
    case VK_SPACE:
        return KeySpace;
    case VK_UP:
        return KeyUp;
    case VK_DOWN:
        return KeyDown;
    case VK_LEFT:
        return KeyLeft;
    case VK_RIGHT:
        return KeyRight;
    default:
        return 0;
    }
}
