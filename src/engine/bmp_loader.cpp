// BMP files found by the game's path names, read through a bounded read of
// the opened file, charged to the pixel budget from their header and then
// decoded.
#include "engine/bmp_loader.h"

#include "base/cp1252.h"
#include "base/platform_error.h"
#include "platform/bounded_file.h"
#include "platform/file_lookup.h"

PixelBuffer load_bmp_file(const std::string& game_path, PixelBudget& budget) {
    const std::string unopenable =
        "Datei " + cp1252_to_utf8(game_path) + " kann nicht geöffnet werden";
    const std::optional<std::filesystem::path> found = find_game_file(game_path);
    if (!found) {
        throw PlatformError(unopenable);
    }
    const FileRead file = read_bounded_file(*found, ReadLimits{MaxBitmapFileBytes});
    switch (file.outcome) {
    case FileRead::Outcome::Read:
        break;
    case FileRead::Outcome::NotAFile:
    case FileRead::Outcome::TooLarge:
        throw PlatformError("Bitmap ist ungültig");
    default:
        throw PlatformError(unopenable);
    }
    const std::span<const std::uint8_t> bytes(
        reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size());
    // The header's claim is paid for before any pixel memory is taken.
    const BmpHeader header = read_bmp_header(bytes);
    budget.take(static_cast<std::int64_t>(header.width) * header.rows);
    return decode_bmp(bytes, header);
}
