// Loading Windows bitmap (BMP) pictures in their own size: 1, 4, 8, 16, 24
// and 32 bits per pixel, RLE4 and RLE8, bit-field masks, bottom-up and
// top-down. Our own header checks come first, so that a damaged file is
// refused before any pixel memory is taken; SDL's BMP reader decodes.
#pragma once

#include "platform/pixel_budget.h"
#include "platform/pixel_buffer.h"

#include <cstdint>
#include <span>
#include <string>

// Pictures above this many pixels are refused as invalid.
constexpr std::int64_t MaxBitmapPixels = std::int64_t{1} << 24;
// Files above this size are refused as invalid before they are read: twice
// what the largest picture allowed takes at 32 bits per pixel.
constexpr std::uintmax_t MaxBitmapFileBytes = 8 * MaxBitmapPixels;

// A whole BMP file held in memory, as 0x00RRGGBB pixels. Throws PlatformError
// "Bitmap ist ungültig" for anything that is no valid bitmap.
PixelBuffer decode_bmp(std::span<const std::uint8_t> bytes);

// The BMP file `game_path` names (backslashes, Windows-1252, relative to the
// current directory). Throws PlatformError "Datei <path> kann nicht geöffnet
// werden" (the path as the game writes it) when the file is missing, a folder
// or cannot be read, and as decode_bmp when it is no valid bitmap, no
// ordinary file, larger than MaxBitmapFileBytes, or claims more pixels than
// `budget` has left (which its pixels are taken from before decoding).
PixelBuffer load_bmp_file(const std::string& game_path, PixelBudget& budget);
