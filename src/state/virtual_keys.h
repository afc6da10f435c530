// The Windows virtual-key codes the game's key handlers know: what the
// platform's keyboard and controller mapping deliver and the handlers read.
#pragma once

#include <cstdint>

// A key as the game reads it: a Windows virtual-key code.
using VirtualKey = std::uint16_t;

inline constexpr VirtualKey VkLeft = 37;
inline constexpr VirtualKey VkUp = 38;
inline constexpr VirtualKey VkRight = 39;
inline constexpr VirtualKey VkDown = 40;
inline constexpr VirtualKey VkA = 65;
inline constexpr VirtualKey VkS = 83;
inline constexpr VirtualKey VkX = 88;
inline constexpr VirtualKey VkY = 89;
