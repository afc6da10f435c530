// SDL key codes to Windows virtual-key codes, the codes the game's key
// handlers are written for.
#pragma once

#include <cstdint>

// 0 for a key without a virtual-key code of ours. Letters map by the label
// on the active layout (SDL's key code), so Y is the Y key on every layout.
std::uint16_t virtual_key_from_sdl(std::int32_t sdl_keycode);
