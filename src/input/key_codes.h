// SDL's key codes, its published values, of the keys the game's default
// bindings and the browser's key names need, so that input and the browser
// build name them without SDL. A key that types a character has that
// character's code (a letter its lower case); any other key is its scancode
// with bit 30 set.
#pragma once

#include <cstdint>

inline constexpr std::int32_t ScancodeKeyBit = 1 << 30;

inline constexpr std::int32_t KeyBackspace = '\b';
inline constexpr std::int32_t KeyTab = '\t';
inline constexpr std::int32_t KeyReturn = '\r';
inline constexpr std::int32_t KeyEscape = '\x1b';
inline constexpr std::int32_t KeySpace = ' ';
inline constexpr std::int32_t KeyA = 'a';
inline constexpr std::int32_t KeyQ = 'q';
inline constexpr std::int32_t KeyS = 's';
inline constexpr std::int32_t KeyX = 'x';
inline constexpr std::int32_t KeyY = 'y';
// F1 to F12 are twelve codes in a row.
inline constexpr std::int32_t KeyF1 = ScancodeKeyBit | 58;
inline constexpr std::int32_t KeyF12 = ScancodeKeyBit | 69;
inline constexpr std::int32_t KeyRight = ScancodeKeyBit | 79;
inline constexpr std::int32_t KeyLeft = ScancodeKeyBit | 80;
inline constexpr std::int32_t KeyDown = ScancodeKeyBit | 81;
inline constexpr std::int32_t KeyUp = ScancodeKeyBit | 82;
inline constexpr std::int32_t KeyKeypadEnter = ScancodeKeyBit | 88;
// Left Ctrl, Shift, Alt, GUI, then the right ones: eight codes in a row.
inline constexpr std::int32_t KeyFirstModifier = ScancodeKeyBit | 224;
inline constexpr std::int32_t KeyLastModifier = ScancodeKeyBit | 231;
