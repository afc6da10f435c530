// Key names and key codes: the one part of the bindings each backend fills,
// the SDL one from SDL's table (src/backend/sdl/input/key_names.cpp), the
// others without SDL (input/named_keys/). Key codes are SDL's in every build
// (input/key_codes.h), and so are the names.
#pragma once

#include "input/key_codes.h"
#include "state/virtual_keys.h"

#include <string>
#include <string_view>

// The key `name` names, in any case ("Up", "keypad enter", "a"); 0 when it
// names none.
KeyCode key_from_name(std::string_view name);
// The key's name as settings and --list-keys write it ("Up", "A").
std::string key_name(KeyCode key);
// The virtual key the key gives the game by itself, bound to no action; 0
// for none.
VirtualKey key_virtual_key(KeyCode key);
// What the settings' help calls the names' origin before "key names" and
// "controller button names": "SDL " where SDL's own tables give them, empty
// in a build without SDL, whose players never meet SDL.
extern const std::string_view KeyNamesOrigin;
