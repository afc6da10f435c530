// Saving a picture as PNG (screenshots).
#pragma once

#include "platform/pixel_buffer.h"

#include <string>

// Throws PlatformError naming the file when it cannot be written.
void save_png(const PixelBuffer& picture, const std::string& path_utf8);
