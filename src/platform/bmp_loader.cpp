// BMP files found by the game's path names, read whole and decoded.
#include "platform/bmp_loader.h"

#include "platform/cp1252.h"
#include "platform/file_lookup.h"
#include "platform/platform_error.h"

#include <system_error>

// Turns a game path into pixels by finding the file, checking its size, reading it whole and
// passing the bytes to decode_bmp.
PixelBuffer load_bmp_file(const std::string& game_path) {
    const std::optional<std::filesystem::path> found = find_game_file(game_path);
    std::error_code ec;
    const std::uintmax_t size = found ? std::filesystem::file_size(*found, ec) : 0;
    // When file_size fails, its return value is the largest uintmax_t, so ec must be tested first
    // or an unreadable size would count as too large.
    if (!ec && size > MaxBitmapFileBytes) {
        throw PlatformError("Bitmap ist ungültig");
    }
    const std::optional<std::string> content = found ? read_whole_file(*found) : std::nullopt;
    if (!content) {
        throw PlatformError("Datei " + cp1252_to_utf8(game_path) + " kann nicht geöffnet werden");
    }
    return decode_bmp({reinterpret_cast<const std::uint8_t*>(content->data()), content->size()});
}
