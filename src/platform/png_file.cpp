// PNG encoding through SDL_image into memory.
#include "platform/png_file.h"

#include "platform/platform_error.h"
#include "platform/sdl_handles.h"

#include <SDL_image.h>

#include <memory>

namespace {

// Lets SDL_image write a PNG into a vector instead of a file. encode_png wraps the pixels in a
// surface and fills in an SDL_RWops by hand; its callbacks reach the vector through the pointer
// kept in data1, so that must be set before the save begins.
std::vector<std::uint8_t>& bytes_of(SDL_RWops* rw) {
    return *static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
}

// Returns objects, not bytes, as SDL expects of a write: size 4 and count 3 append 12 bytes and
// return 3.
size_t append(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_of(rw).insert(bytes_of(rw).end(), p, p + size * count);
    return count;
}

Sint64 size_of(SDL_RWops* rw) {
    return static_cast<Sint64>(bytes_of(rw).size());
}

Sint64 no_seek(SDL_RWops*, Sint64, int) {
    return -1;
}

size_t no_read(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

int no_close(SDL_RWops*) {
    return 0;
}

} // namespace

std::vector<std::uint8_t> encode_png(const PixelBuffer& picture) {
    // The surface borrows the pixels without copying them, so the picture must outlive it. The
    // pitch leaves no padding between rows.
    const SurfaceHandle s(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color*>(picture.pixels().data()), picture.width(), picture.height(), 32,
        picture.width() * static_cast<int>(sizeof(Color)), SDL_PIXELFORMAT_RGB888));
    if (!s) {
        throw PlatformError(std::string("cannot make a surface for a PNG picture: ") +
                            SDL_GetError());
    }
    std::vector<std::uint8_t> bytes;
    const std::unique_ptr<SDL_RWops, void (*)(SDL_RWops*)> rw(SDL_AllocRW(), &SDL_FreeRW);
    if (!rw) {
        throw PlatformError(std::string("cannot encode a PNG picture: ") + SDL_GetError());
    }
    rw->size = size_of;
    rw->seek = no_seek;
    rw->read = no_read;
    rw->write = append;
    rw->close = no_close;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    // The 0 keeps SDL_image from closing the stream, which stays with the unique_ptr.
    if (IMG_SavePNG_RW(s.get(), rw.get(), 0) != 0) {
        throw PlatformError(std::string("cannot encode a PNG picture: ") + IMG_GetError());
    }
    return bytes;
}
