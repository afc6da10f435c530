// The Windows virtual-key codes the game's key handlers know: what the
// platform's keyboard and controller mapping deliver and the handlers read.
#pragma once

#include <cstdint>

inline constexpr std::uint16_t VkLeft = 37;
inline constexpr std::uint16_t VkUp = 38;
inline constexpr std::uint16_t VkRight = 39;
inline constexpr std::uint16_t VkDown = 40;
inline constexpr std::uint16_t VkA = 65;
inline constexpr std::uint16_t VkS = 83;
inline constexpr std::uint16_t VkX = 88;
inline constexpr std::uint16_t VkY = 89;
