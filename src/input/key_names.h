// Key names and key codes: the one part of the bindings each backend fills,
// the SDL one from SDL's table (src/backend/sdl/input/key_names.cpp), the
// others without SDL (input/named_keys/). Key codes are SDL's in every build
// (input/key_codes.h), and so are the names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The key `name` names, in any case ("Up", "keypad enter", "a"); 0 when it
// names none.
std::int32_t key_from_name(std::string_view name);
// The key's name as settings and --list-keys write it ("Up", "A").
std::string key_name(std::int32_t key);
// The virtual key the key gives the game by itself, bound to no action; 0
// for none.
std::uint16_t key_virtual_key(std::int32_t key);
