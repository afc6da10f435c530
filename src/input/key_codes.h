// SDL's key codes, its published values, of the keys the game's default
// bindings and the browser's key names need, so that input and the browser
// build name them without SDL. A key that types a character has that
// character's code (a letter its lower case); any other key is its scancode
// with bit 30 set.
#pragma once

#include <cstdint>

// A key as the bindings name it: SDL's key code.
using KeyCode = std::int32_t;

inline constexpr KeyCode ScancodeKeyBit = 1 << 30;

inline constexpr KeyCode KeyBackspace = '\b';
inline constexpr KeyCode KeyTab = '\t';
inline constexpr KeyCode KeyReturn = '\r';
inline constexpr KeyCode KeyEscape = '\x1b';
inline constexpr KeyCode KeySpace = ' ';
inline constexpr KeyCode KeyA = 'a';
inline constexpr KeyCode KeyQ = 'q';
inline constexpr KeyCode KeyS = 's';
inline constexpr KeyCode KeyX = 'x';
inline constexpr KeyCode KeyY = 'y';
// F1 to F12 are twelve codes in a row.
inline constexpr KeyCode KeyF1 = ScancodeKeyBit | 58;
inline constexpr KeyCode KeyF12 = ScancodeKeyBit | 69;
inline constexpr KeyCode KeyRight = ScancodeKeyBit | 79;
inline constexpr KeyCode KeyLeft = ScancodeKeyBit | 80;
inline constexpr KeyCode KeyDown = ScancodeKeyBit | 81;
inline constexpr KeyCode KeyUp = ScancodeKeyBit | 82;
inline constexpr KeyCode KeyKeypadEnter = ScancodeKeyBit | 88;
// Left Ctrl, Shift, Alt, GUI, then the right ones: eight codes in a row.
inline constexpr KeyCode KeyFirstModifier = ScancodeKeyBit | 224;
inline constexpr KeyCode KeyLastModifier = ScancodeKeyBit | 231;
