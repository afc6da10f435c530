// The window's own icon, the application icon drawn by the art generator
// (src/backend/common/window_icon.cpp is its output): white pixels are
// transparent.
#pragma once

#include "base/pixel_buffer.h"

PixelBuffer window_icon();
