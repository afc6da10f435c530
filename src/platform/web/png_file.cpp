// PNG files in the browser build: our own encoder writes the file; on a
// page the file is then offered as a download under its name, and the copy
// in the page's memory goes.
#include "platform/png_file.h"

#include "platform/platform_error.h"
#include "platform/png_encoder.h"

#include <emscripten/emscripten.h>

#include <fstream>

namespace {

// clang-format off
EM_JS(void, offer_download, (const char* path), {
    if (typeof Module.towngamePage === 'undefined') {
        return;
    }
    const p = UTF8ToString(path);
    Module.towngamePage.download(p.substring(p.lastIndexOf('/') + 1), FS.readFile(p));
    FS.unlink(p);
});
// clang-format on

} // namespace

void save_png(const PixelBuffer& picture, const std::string& path_utf8) {
    const std::vector<std::uint8_t> bytes = encode_rgb_png(picture);
    std::ofstream file(path_utf8, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) {
        throw PlatformError("cannot write PNG file " + path_utf8);
    }
    file.close();
    offer_download(path_utf8.c_str());
}
