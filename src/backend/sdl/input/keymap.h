// SDL key codes to Windows virtual-key codes, the codes the game's key
// handlers are written for.
#pragma once

#include "input/key_codes.h"
#include "state/virtual_keys.h"

// 0 for a key without a virtual-key code of ours. Letters map by the label
// on the active layout (SDL's key code), so Y is the Y key on every layout.
VirtualKey virtual_key_from_sdl(KeyCode sdl_keycode);
