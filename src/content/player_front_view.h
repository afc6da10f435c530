// The player1 slot 0 picture stored with the form: our 40 by 60 front view.
#pragma once

#include "base/pixel_buffer.h"

PixelBuffer player_front_view();
