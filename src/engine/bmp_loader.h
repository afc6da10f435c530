// Loading Windows bitmap (BMP) pictures by the game's path names; the
// decoding itself is decode_bmp's.
#pragma once

#include "base/pixel_buffer.h"
#include "codec/bmp_decoder.h"
#include "engine/pixel_budget.h"

#include <cstdint>
#include <string>

// Files above this size are refused as invalid before they are read: twice
// what the largest picture allowed takes at 32 bits per pixel.
constexpr std::uintmax_t MaxBitmapFileBytes = 8 * MaxBitmapPixels;

// The BMP file `game_path` names (backslashes, Windows-1252, relative to the
// current directory). Throws PlatformError "Datei <path> kann nicht geöffnet
// werden" (the path as the game writes it) when the file is missing, a folder
// or cannot be read, and as decode_bmp when it is no valid bitmap, no
// ordinary file, larger than MaxBitmapFileBytes, or claims more pixels than
// `budget` has left (which its pixels are taken from before decoding).
PixelBuffer load_bmp_file(const std::string& game_path, PixelBudget& budget);
