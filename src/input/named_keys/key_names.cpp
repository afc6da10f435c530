// Key names without SDL, for the browser and Windows builds: SDL's names of
// the common keys, of letters and digits and of F1 to F12, which is what the
// settings table needs. A key's own virtual key here is the one the SDL
// build's key map gives it.
#include "input/key_names.h"

#include "base/parse_number.h"
#include "base/text_rules.h"
#include "input/key_codes.h"
#include "state/virtual_keys.h"

#include <array>
#include <cctype>
#include <optional>

namespace {

struct NamedKey {
    std::string_view name;
    KeyCode key;
    VirtualKey vk;
};

constexpr std::array NamedKeys{
    NamedKey{"Return", KeyReturn, VkReturn},     NamedKey{"Escape", KeyEscape, VkEscape},
    NamedKey{"Backspace", KeyBackspace, VkBack}, NamedKey{"Tab", KeyTab, VkTab},
    NamedKey{"Space", KeySpace, VkSpace},        NamedKey{"Up", KeyUp, VkUp},
    NamedKey{"Down", KeyDown, VkDown},           NamedKey{"Left", KeyLeft, VkLeft},
    NamedKey{"Right", KeyRight, VkRight},        NamedKey{"Keypad Enter", KeyKeypadEnter, VkReturn},
};

} // namespace

const std::string_view KeyNamesOrigin;

KeyCode key_from_name(std::string_view name) {
    for (const NamedKey& k : NamedKeys) {
        if (same_folded(name, k.name)) {
            return k.key;
        }
    }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])) != 0) {
        return static_cast<unsigned char>(fold_case(name)[0]);
    }
    if (name.size() >= 2 && starts_with_folded(name, "f")) {
        const std::optional<int> n = parse_whole_number<int>(name.substr(1));
        if (n && *n >= 1 && *n <= 12) {
            return KeyF1 + *n - 1;
        }
    }
    return 0;
}

std::string key_name(KeyCode key) {
    for (const NamedKey& k : NamedKeys) {
        if (k.key == key) {
            return std::string(k.name);
        }
    }
    if (key >= KeyF1 && key <= KeyF12) {
        return "F" + std::to_string(key - KeyF1 + 1);
    }
    if (key > 0 && key < 128) {
        return std::string(1, static_cast<char>(std::toupper(key)));
    }
    return "";
}

VirtualKey key_virtual_key(KeyCode key) {
    for (const NamedKey& k : NamedKeys) {
        if (k.key == key) {
            return k.vk;
        }
    }
    if (key >= KeyF1 && key <= KeyF12) {
        return static_cast<VirtualKey>(VkF1 + (key - KeyF1));
    }
    if (key >= 'a' && key <= 'z') {
        return static_cast<VirtualKey>(key - 'a' + 'A');
    }
    if (key >= '0' && key <= '9') {
        return static_cast<VirtualKey>(key);
    }
    return 0;
}
