// The Windows virtual-key codes the game's key handlers know: what the
// platform's keyboard and controller mapping deliver and the handlers read.
#pragma once

#include <cstdint>

// A key as the game reads it: a Windows virtual-key code.
using VirtualKey = std::uint16_t;

inline constexpr VirtualKey VkBack = 8;
inline constexpr VirtualKey VkTab = 9;
inline constexpr VirtualKey VkReturn = 13;
inline constexpr VirtualKey VkEscape = 27;
inline constexpr VirtualKey VkSpace = 32;
inline constexpr VirtualKey VkLeft = 37;
inline constexpr VirtualKey VkUp = 38;
inline constexpr VirtualKey VkRight = 39;
inline constexpr VirtualKey VkDown = 40;
inline constexpr VirtualKey VkA = 65;
inline constexpr VirtualKey VkS = 83;
inline constexpr VirtualKey VkX = 88;
inline constexpr VirtualKey VkY = 89;
// F1; F2 to F12 follow it.
inline constexpr VirtualKey VkF1 = 112;
inline constexpr VirtualKey VkF12 = 123;
