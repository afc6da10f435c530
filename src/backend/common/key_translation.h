// Windows virtual keys, as WM_KEYDOWN and the browser's keyCode give them,
// as the key codes the bindings name (SDL's, input/key_codes.h), so that a
// key is bound, named and listed as in the other builds.
#pragma once

#include <cstdint>

// The key code of virtual key `vk`; `extended` is the message's extended-key
// bit (keypad Enter is Return with it). 0 for a key the bindings cannot name.
std::int32_t key_of_virtual_key(std::uint16_t vk, bool extended);
