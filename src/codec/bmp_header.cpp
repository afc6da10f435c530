// BMP header checks. They refuse what would take absurd memory or read past
// the file: files larger than INT_MAX bytes, unknown header sizes, bit depths
// and compressions, empty or enormous dimensions, colour tables and pixel
// rows beyond the end of the file. Bit-field masks are taken only in the
// channel layouts listed below; any other layout is refused.
#include "codec/bmp_header.h"

#include "base/platform_error.h"

#include <array>
#include <bit>
#include <climits>

namespace {

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;

constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
// From this header size on the alpha mask follows the three colour masks.
constexpr std::uint32_t AlphaMaskHeaderSize = 56;

[[noreturn]] void invalid_bitmap() {
    throw PlatformError("Bitmap ist ungültig");
}

// Little-endian fields at byte offsets the caller has checked to be inside.
struct Fields {
    std::span<const std::uint8_t> bytes;

    std::uint16_t u16(std::size_t at) const {
        return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
    }
    std::uint32_t u32(std::size_t at) const {
        return static_cast<std::uint32_t>(bytes[at]) |
               (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
               (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
};

bool known_header_size(std::uint32_t size) {
    return size == CoreHeaderSize || size == InfoHeaderSize || size == 52 || size == 56 ||
           size == 108 || size == 124;
}

bool known_bit_count(unsigned bits, bool core) {
    switch (bits) {
    case 1:
    case 4:
    case 8:
    case 24:
        return true;
    case 16:
    case 32:
        return !core;
    default:
        return false;
    }
}

// A pixel layout given by its red, green, blue and alpha masks, and the
// masks its pixels are decoded with.
struct MaskLayout {
    std::array<std::uint32_t, 4> given;
    std::array<std::uint32_t, 3> decoded;
};

// The layouts taken with bit-field masks, every other one is refused. 5-6-5
// masks with six bits of red (0x003F, 0x07C0, 0xF800) are read as ordinary
// 5-6-5 pixels. Channels wider than eight bits (10-10-10-2) are refused:
// they have no 8-bit colour.
constexpr MaskLayout Layouts16[] = {
    {{0x7C00, 0x03E0, 0x001F, 0}, {0x7C00, 0x03E0, 0x001F}},
    {{0x001F, 0x03E0, 0x7C00, 0}, {0x001F, 0x03E0, 0x7C00}},
    {{0x0F00, 0x00F0, 0x000F, 0xF000}, {0x0F00, 0x00F0, 0x000F}},
    {{0xF000, 0x0F00, 0x00F0, 0x000F}, {0xF000, 0x0F00, 0x00F0}},
    {{0x000F, 0x00F0, 0x0F00, 0xF000}, {0x000F, 0x00F0, 0x0F00}},
    {{0x00F0, 0x0F00, 0xF000, 0x000F}, {0x00F0, 0x0F00, 0xF000}},
    {{0x7C00, 0x03E0, 0x001F, 0x8000}, {0x7C00, 0x03E0, 0x001F}},
    {{0xF800, 0x07C0, 0x003E, 0x0001}, {0xF800, 0x07C0, 0x003E}},
    {{0x001F, 0x03E0, 0x7C00, 0x8000}, {0x001F, 0x03E0, 0x7C00}},
    {{0x003E, 0x07C0, 0xF800, 0x0001}, {0x003E, 0x07C0, 0xF800}},
    {{0xF800, 0x07E0, 0x001F, 0}, {0xF800, 0x07E0, 0x001F}},
    {{0x001F, 0x07E0, 0xF800, 0}, {0x001F, 0x07E0, 0xF800}},
    {{0x003F, 0x07C0, 0xF800, 0}, {0xF800, 0x07E0, 0x001F}},
};
constexpr MaskLayout Layouts32[] = {
    {{0x00FF0000, 0x0000FF00, 0x000000FF, 0}, {0x00FF0000, 0x0000FF00, 0x000000FF}},
    {{0xFF000000, 0x00FF0000, 0x0000FF00, 0}, {0xFF000000, 0x00FF0000, 0x0000FF00}},
    {{0x000000FF, 0x0000FF00, 0x00FF0000, 0}, {0x000000FF, 0x0000FF00, 0x00FF0000}},
    {{0x0000FF00, 0x00FF0000, 0xFF000000, 0}, {0x0000FF00, 0x00FF0000, 0xFF000000}},
    {{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, {0x00FF0000, 0x0000FF00, 0x000000FF}},
    {{0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF}, {0xFF000000, 0x00FF0000, 0x0000FF00}},
    {{0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}, {0x000000FF, 0x0000FF00, 0x00FF0000}},
    {{0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF}, {0x0000FF00, 0x00FF0000, 0xFF000000}},
};

BmpChannel channel(std::uint32_t mask) {
    return {static_cast<unsigned>(std::countr_zero(mask)),
            static_cast<unsigned>(std::popcount(mask))};
}

void set_channels(BmpHeader& h, const std::array<std::uint32_t, 3>& masks) {
    h.red = channel(masks[0]);
    h.green = channel(masks[1]);
    h.blue = channel(masks[2]);
}

template <std::size_t N>
void set_masked_channels(BmpHeader& h, const MaskLayout (&layouts)[N],
                         const std::array<std::uint32_t, 4>& given) {
    for (const MaskLayout& layout : layouts) {
        if (layout.given == given) {
            set_channels(h, layout.decoded);
            return;
        }
    }
    invalid_bitmap();
}

} // namespace

BmpHeader read_bmp_header(std::span<const std::uint8_t> bytes) {
    const Fields f{bytes};
    const std::uint64_t size = bytes.size();
    if (size < FileHeaderSize + 4 || size > INT_MAX || bytes[0] != 'B' || bytes[1] != 'M') {
        invalid_bitmap();
    }
    const std::uint64_t pixel_offset = f.u32(10);
    const std::uint32_t header_size = f.u32(14);
    if (!known_header_size(header_size) || size < FileHeaderSize + header_size) {
        invalid_bitmap();
    }
    const bool core = header_size == CoreHeaderSize;
    const std::int64_t width = core ? f.u16(18) : f.i32(18);
    const std::int64_t height = core ? f.u16(20) : f.i32(22);
    const unsigned bits = core ? f.u16(24) : f.u16(28);
    const std::uint32_t compression = core ? BI_RGB : f.u32(30);
    const std::uint64_t colours_used = core ? 0 : f.u32(46);

    if (!known_bit_count(bits, core)) {
        invalid_bitmap();
    }
    const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
    const bool compression_fits = compression == BI_RGB || (compression == BI_RLE8 && bits == 8) ||
                                  (compression == BI_RLE4 && bits == 4) ||
                                  (compression == BI_BITFIELDS && (bits == 16 || bits == 32));
    if (!compression_fits) {
        invalid_bitmap();
    }
    // A negative height means top-down rows; compressed pictures are always
    // bottom-up. INT32_MIN has no positive row count.
    if (width <= 0 || height == 0 || height == INT32_MIN || (rle && height < 0)) {
        invalid_bitmap();
    }
    const std::int64_t rows = height < 0 ? -height : height;
    if (width * rows > MaxBitmapPixels) {
        invalid_bitmap();
    }

    BmpHeader h;
    h.width = static_cast<int>(width);
    h.rows = static_cast<int>(rows);
    h.top_down = height < 0;
    h.bits = bits;
    h.coding = compression == BI_RLE8   ? BmpCoding::Rle8
               : compression == BI_RLE4 ? BmpCoding::Rle4
               : bits <= 8              ? BmpCoding::Indexed
                                        : BmpCoding::Direct;

    std::uint64_t tables_end = FileHeaderSize + header_size;
    if (compression == BI_BITFIELDS) {
        // After a plain info header the three masks follow it; later headers
        // hold them, and from 56 bytes on the alpha mask, at the same place.
        if (header_size == InfoHeaderSize) {
            tables_end += 12;
        }
        if (size < tables_end) {
            invalid_bitmap();
        }
        const std::uint32_t alpha = header_size >= AlphaMaskHeaderSize ? f.u32(66) : 0;
        const std::array<std::uint32_t, 4> masks = {f.u32(54), f.u32(58), f.u32(62), alpha};
        if (bits == 16) {
            set_masked_channels(h, Layouts16, masks);
        } else {
            set_masked_channels(h, Layouts32, masks);
        }
    } else if (bits == 16) {
        set_channels(h, {0x7C00, 0x03E0, 0x001F});
    } else if (bits == 32) {
        set_channels(h, {0x00FF0000, 0x0000FF00, 0x000000FF});
    }
    if (bits <= 8) {
        const std::uint64_t full = std::uint64_t{1} << bits;
        if (colours_used > full) {
            invalid_bitmap();
        }
        const std::uint64_t colours = colours_used == 0 ? full : colours_used;
        h.entry_bytes = core ? 3 : 4;
        if (size < tables_end + colours * h.entry_bytes) {
            invalid_bitmap();
        }
        h.table_offset = static_cast<std::size_t>(tables_end);
        // Without a count the table has room for 256 colours at every
        // depth; a 1- or 4-bit picture never reaches past its own 2 or 16.
        h.colours = colours_used == 0 ? 256 : static_cast<unsigned>(colours_used);
    }
    if (pixel_offset < tables_end || pixel_offset >= size) {
        invalid_bitmap();
    }
    h.pixel_offset = static_cast<std::size_t>(pixel_offset);
    h.stride = static_cast<std::size_t>((static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4);
    if (!rle && size - pixel_offset < h.stride * static_cast<std::uint64_t>(rows)) {
        invalid_bitmap();
    }
    return h;
}
