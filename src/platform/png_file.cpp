// PNG writing through SDL_image.
#include "platform/png_file.h"

#include "platform/platform_error.h"
#include "platform/sdl_handles.h"

#include <SDL_image.h>

void save_png(const PixelBuffer& picture, const std::string& path_utf8) {
    const SurfaceHandle s(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color*>(picture.pixels().data()), picture.width(), picture.height(), 32,
        picture.width() * static_cast<int>(sizeof(Color)), SDL_PIXELFORMAT_RGB888));
    if (!s) {
        throw PlatformError("cannot make a surface for " + path_utf8 + ": " + SDL_GetError());
    }
    if (IMG_SavePNG(s.get(), path_utf8.c_str()) != 0) {
        throw PlatformError("cannot write PNG file " + path_utf8 + ": " + IMG_GetError());
    }
}
