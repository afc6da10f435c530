// Binding names through SDL's key and controller-button names, the game's
// default bindings, and what a key press is for.
#include "input/key_bindings.h"

#include "backend/sdl/input/keymap.h"
#include "state/virtual_keys.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include <algorithm>
#include <bit>
#include <cctype>

// Translates between SDL's key and button names and the game's bindings, and decides what a
// pressed or released key stands for. A press goes through the bindings first and falls back on
// the key's own virtual key; a release does the same without looking at modifiers. PadButton
// values are cast straight to and from SDL's button numbers, so these asserts stop the build if
// the checked values drift apart.
static_assert(static_cast<int>(PadButton::South) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(PadButton::West) == SDL_CONTROLLER_BUTTON_X);
static_assert(static_cast<int>(PadButton::Back) == SDL_CONTROLLER_BUTTON_BACK);
static_assert(static_cast<int>(PadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

namespace {

struct ModifierName {
    std::string_view prefix;
    std::uint16_t bit;
};
// The prefixes must stay lower case: starts_with_folded folds the text but not the prefix.
constexpr std::array Modifiers{ModifierName{"ctrl+", ModCtrl}, ModifierName{"alt+", ModAlt},
                               ModifierName{"shift+", ModShift}};

bool starts_with_folded(std::string_view text, std::string_view lower_prefix) {
    if (text.size() < lower_prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < lower_prefix.size(); ++i) {
        // The cast matters for non-ASCII bytes, since tolower is undefined for negative values
        // other than EOF.
        if (std::tolower(static_cast<unsigned char>(text[i])) != lower_prefix[i]) {
            return false;
        }
    }
    return true;
}

// The key's own virtual key, unless it is an action's: the game hears
// actions only through their bindings.
std::uint16_t own_virtual_key(std::int32_t key) {
    const std::uint16_t own = virtual_key_from_sdl(key);
    for (Action a : all_actions()) {
        if (own != 0 && action_virtual_key(a) == own) {
            return 0;
        }
    }
    return own;
}

} // namespace

Bindings Bindings::defaults() {
    Bindings b;
    b[Action::Up] = {{{SDLK_UP, 0}}, {PadButton::DpadUp}};
    b[Action::Down] = {{{SDLK_DOWN, 0}}, {PadButton::DpadDown}};
    b[Action::Left] = {{{SDLK_LEFT, 0}}, {PadButton::DpadLeft}};
    b[Action::Right] = {{{SDLK_RIGHT, 0}}, {PadButton::DpadRight}};
    b[Action::Jump] = {{{SDLK_a, 0}}, {PadButton::South}};
    b[Action::Punch] = {{{SDLK_s, 0}}, {PadButton::West}};
    b[Action::TestX] = {{{SDLK_x, 0}}, {}};
    b[Action::TestY] = {{{SDLK_y, 0}}, {}};
    b[Action::Screenshot] = {{{SDLK_F12, 0}}, {}};
    b[Action::Fullscreen] = {{{SDLK_RETURN, ModAlt}, {SDLK_KP_ENTER, ModAlt}}, {}};
    return b;
}

std::optional<KeyChord> parse_key_chord(std::string_view text) {
    KeyChord chord;
    // Passes repeat until one strips nothing, so modifiers may come in any order. "Shift+Ctrl+A"
    // loses "Shift+" in the first pass and "Ctrl+" in the second, and the third leaves "A" as the
    // key name.
    for (bool more = true; more;) {
        more = false;
        for (const ModifierName& m : Modifiers) {
            // "+" alone is a key name, so a modifier needs a key after it.
            if (text.size() > m.prefix.size() && starts_with_folded(text, m.prefix)) {
                chord.mods |= m.bit;
                text.remove_prefix(m.prefix.size());
                more = true;
            }
        }
    }
    const std::string name(text);
    chord.key = name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str());
    if (chord.key == SDLK_UNKNOWN) {
        return std::nullopt;
    }
    return chord;
}

// Modifiers are written in the fixed order Ctrl, Alt, Shift, in a form parse_key_chord can read
// back.
std::string key_chord_name(const KeyChord& chord) {
    std::string s;
    if ((chord.mods & ModCtrl) != 0) {
        s += "Ctrl+";
    }
    if ((chord.mods & ModAlt) != 0) {
        s += "Alt+";
    }
    if ((chord.mods & ModShift) != 0) {
        s += "Shift+";
    }
    return s + SDL_GetKeyName(chord.key);
}

std::optional<PadButton> parse_pad_button(std::string_view text) {
    const std::string name(text);
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    // SDL knows buttons past the D-pad, such as paddles; they are refused because the checked
    // range of PadButton ends there.
    if (b == SDL_CONTROLLER_BUTTON_INVALID || b > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
        return std::nullopt;
    }
    return static_cast<PadButton>(b);
}

std::string pad_button_name(PadButton b) {
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
    return name != nullptr ? name : "";
}

KeyTarget key_down_target(const Bindings& b, std::int32_t key, std::uint16_t mods) {
    // Tested before the bindings, so no binding can take Ctrl+Q away from quitting.
    if (key == SDLK_q && (mods & ModCtrl) != 0) {
        return {KeyTarget::Kind::Quit, 0};
    }
    std::optional<Action> best;
    int best_mods = -1;
    for (Action a : all_actions()) {
        for (const KeyChord& c : b[a].keys) {
            const int held = std::popcount(static_cast<unsigned>(c.mods));
            // A chord matches when all its modifiers are held, extra ones allowed, and the chord
            // with the most modifiers wins. If Enter and Alt+Enter are both bound, Alt+Enter
            // matches both, and 1 modifier beats 0. On a tie the action earlier in all_actions()
            // stays.
            if (c.key == key && (c.mods & mods) == c.mods && held > best_mods) {
                best = a;
                best_mods = held;
            }
        }
    }
    if (best == Action::Screenshot) {
        return {KeyTarget::Kind::Screenshot, 0};
    }
    if (best == Action::Fullscreen) {
        return {KeyTarget::Kind::Fullscreen, 0};
    }
    if (best) {
        return {KeyTarget::Kind::Game, action_virtual_key(*best)};
    }
    const std::uint16_t vk = own_virtual_key(key);
    return vk == 0 ? KeyTarget{} : KeyTarget{KeyTarget::Kind::Game, vk};
}

std::uint16_t key_up_virtual_key(const Bindings& b, std::int32_t key) {
    for (Action a : all_actions()) {
        const std::uint16_t vk = action_virtual_key(a);
        const auto& keys = b[a].keys;
        // Modifiers are left out because they may be released before the key itself. Actions
        // without a virtual key are passed over, so the key can still give its own code.
        if (vk != 0 && std::any_of(keys.begin(), keys.end(),
                                   [&](const KeyChord& c) { return c.key == key; })) {
            return vk;
        }
    }
    return own_virtual_key(key);
}
