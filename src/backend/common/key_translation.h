// Windows virtual keys, as WM_KEYDOWN and the browser's keyCode give them,
// as the key codes the bindings name (SDL's, input/key_codes.h), so that a
// key is bound, named and listed as in the other builds.
#pragma once

#include "input/key_codes.h"
#include "state/virtual_keys.h"

// The key code of virtual key `vk`; `extended` is the message's extended-key
// bit (keypad Enter is Return with it). 0 for a key the bindings cannot name.
KeyCode key_of_virtual_key(VirtualKey vk, bool extended);
