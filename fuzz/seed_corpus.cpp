// Writes the fuzzers' seed corpora: a few small, valid or nearly valid inputs
// per target, so that each fuzzer starts from the formats' real shapes.
// Usage: fuzz_seed_corpus DIR   (writes DIR/<target>/<name>, replacing DIR's
// corpus folders; run from the repository root to include the sample level)
#include "state_field_lists.h"
#include "support/bmp_builder.h"

#include "app/settings_file.h"
#include "codec/bmp_writer.h"
#include "platform/file_lookup.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The 32-bit limits, from which the tick programs start fields at or next to overflow.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

// Opens in binary mode so that CR, LF and NUL bytes reach the file unchanged. A failed open leaves
// the stream in error and the write keeps it so, which lets the one check below cover both; the
// exception ends up in main.
void write(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void write(const fs::path& file, const bmp::Bytes& bytes) {
    write(file, bmp::as_string(bytes));
}

// ---- pictures ----

constexpr std::uint32_t RLE8 = 1;
constexpr std::uint32_t RLE4 = 2;
constexpr std::uint32_t BITFIELDS = 3;

// A 5 by 3 picture of palette indices 0 to 3, with the white key colour at 0.
const std::vector<std::vector<std::uint32_t>> Indices = {
    {0, 1, 2, 3, 0}, {1, 2, 3, 0, 1}, {3, 3, 0, 1, 2}};
const std::vector<Color> Palette = {clWhite, clRed, rgb(0, 128, 0), rgb(20, 40, 200)};

// Builds the layout shared by the palette pictures, which callers then adjust. The picture's
// indices go up to 3, so a depth of 1 bit needs its palette and pixels replaced afterwards.
bmp::BmpLayout palettized(std::uint16_t bits, std::uint32_t header = 40) {
    bmp::BmpLayout s;
    s.header_size = header;
    s.width = 5;
    s.height = 3;
    s.bits = bits;
    s.palette = Palette;
    // The 12-byte header has no field for a colour count, so its colour table must have the full
    // size for the depth: at 8 bits the four colours are padded with black to 256. The longer
    // headers state the count, here 4, and keep the short table.
    s.colours_used = header == 12 ? 0 : static_cast<std::uint32_t>(Palette.size());
    if (header == 12) {
        s.palette.resize(std::size_t{1} << bits, clBlack);
    }
    s.pixels = bmp::pack_rows(Indices, bits);
    return s;
}

// Takes the size from the rows, so there must be at least one and they must be equally long. The
// values are raw pixels in the file's own bit layout, not colours to convert; callers that need
// channel masks set them, and the compression, afterwards.
bmp::BmpLayout direct(std::uint16_t bits, const std::vector<std::vector<std::uint32_t>>& rows,
                      std::uint32_t header = 40) {
    bmp::BmpLayout s;
    s.header_size = header;
    s.width = static_cast<std::int32_t>(rows[0].size());
    s.height = static_cast<std::int32_t>(rows.size());
    s.bits = bits;
    s.pixels = bmp::pack_rows(rows, bits);
    return s;
}

void picture_seeds(const fs::path& dir) {
    write(dir / "pal1_5x3.bmp", [] {
        // One bit can index two colours, so the palette and its count are cut to 2 and each index
        // keeps its lowest bit: the row 0, 1, 2, 3, 0 becomes 0, 1, 0, 1, 0. The pixels are packed
        // again because palettized packed the unmasked indices.
        bmp::BmpLayout s = palettized(1);
        s.palette.resize(2);
        s.colours_used = 2;
        std::vector<std::vector<std::uint32_t>> bits = Indices;
        for (auto& row : bits) {
            for (auto& v : row) {
                v &= 1;
            }
        }
        s.pixels = bmp::pack_rows(bits, 1);
        return bmp::build(s);
    }());
    write(dir / "pal4_5x3.bmp", bmp::build(palettized(4)));
    write(dir / "pal8_5x3.bmp", bmp::build(palettized(8)));
    write(dir / "core_pal8.bmp", bmp::build(palettized(8, 12)));
    const std::vector<std::vector<std::uint32_t>> rgb_rows = {{clWhite, clRed, 0x123456},
                                                              {0x00FF00, clBlack, 0xABCDEF}};
    write(dir / "rgb24_3x2.bmp", bmp::build(direct(24, rgb_rows)));
    write(dir / "rgb24_top_down.bmp", [&] {
        bmp::BmpLayout s = direct(24, rgb_rows);
        // In a BMP a negative height means the rows are stored from the top down, so -2 still
        // describes two rows. The pixels packed by direct are replaced to go with it.
        s.height = -2;
        s.pixels = bmp::pack_rows(rgb_rows, 24, true);
        return bmp::build(s);
    }());
    write(dir / "bitfields16.bmp", [] {
        bmp::BmpLayout s = direct(16, {{0xF800, 0x07E0, 0x001F}, {0xFFFF, 0, 0x8010}});
        s.compression = BITFIELDS;
        // Five bits of red, six of green and five of blue. The last pixel, 0x8010, thus splits
        // into red 16, green 0 and blue 16.
        s.masks = {0xF800, 0x07E0, 0x001F};
        return bmp::build(s);
    }());
    write(dir / "v4_bitfields32.bmp", [] {
        bmp::BmpLayout s =
            direct(32, {{0x000000FF, 0x0000FF00, 0x00FF0000}, {0x00FFFFFF, 0, 0x00808080}}, 108);
        s.compression = BITFIELDS;
        // Red sits in the lowest byte here and blue in the third, the reverse of the usual order,
        // so 0x000000FF is pure red. A reader that ignored the masks would swap the two. The
        // fourth mask, for alpha, is zero.
        s.masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0};
        return bmp::build(s);
    }());
    // Five bits per channel with no masks given. The last pixel, 0x8210, has the unused top bit
    // set; below it lie red 0, green 16 and blue 16.
    write(dir / "rgb16_555.bmp",
          bmp::build(direct(16, {{0x7C00, 0x03E0, 0x001F}, {0x7FFF, 0, 0x8210}}, 52)));
    write(dir / "v3_argb4444.bmp", [] {
        bmp::BmpLayout s = direct(16, {{0xFF00, 0x00F0, 0x000F}, {0x0FFF, 0, 0x8888}}, 56);
        s.compression = BITFIELDS;
        // Four bits per channel with alpha on top: 0xFF00 is red with full alpha, while 0x00F0 is
        // green with alpha 0, so a reader that applies alpha and one that ignores it treat them
        // differently.
        s.masks = {0x0F00, 0x00F0, 0x000F, 0xF000};
        return bmp::build(s);
    }());
    // The top byte of an uncompressed 32-bit pixel carries no colour, and the 0x5A there checks
    // that it does not leak into one: 0x5AFFFFFF is still white.
    write(dir / "v5_rgb32.bmp",
          bmp::build(direct(32, {{0x5AFFFFFF, 0x5AFF0000, 0x5A00FF00}, {0, 1, 0x7F7F7F}}, 124)));
    write(dir / "rle8.bmp", [] {
        bmp::BmpLayout s = palettized(8);
        // The bytes decode as 2,1: two pixels of index 1; 0,3,2,3,0 and a padding byte: the pixels
        // 2, 3, 0; 0,0: end of row; 0,2,1,1: one right and one up; 3,3: three pixels of index 3;
        // 0,1: end. The delta leaves the middle row without any pixel written.
        s.compression = RLE8;
        // Bottom row: a run and an absolute stretch; a delta; then a run on
        // the top row and the end of the bitmap.
        s.pixels = {2, 1, 0, 3, 2, 3, 0, 0, 0, 0, 0, 2, 1, 1, 3, 3, 0, 1};
        return bmp::build(s);
    }());
    write(dir / "rle4.bmp", [] {
        bmp::BmpLayout s = palettized(4);
        s.compression = RLE4;
        // A run alternates the two halves of its byte: 5,0x12 gives 1, 2, 1, 2, 1. The absolute
        // stretch 0,3,0x30,0x10 gives 3, 0, 1 and leaves the last half byte unused; being two
        // bytes long it needs no padding. The top row's run covers four of the five pixels.
        s.pixels = {5, 0x12, 0, 0, 0, 3, 0x30, 0x10, 0, 0, 4, 0x21, 0, 1};
        return bmp::build(s);
    }());
    // A picture as the art generator stores the game's own: 24 bits, with
    // white key pixels around a figure.
    PixelBuffer figure(9, 7, clWhite);
    // Leaves a white border of two columns at each side and one row above and below. Red climbs
    // from 60 to 180 across the figure, which stays within a byte.
    for (int y = 1; y < 6; ++y) {
        for (int x = 2; x < 7; ++x) {
            figure.set_pixel(x, y, rgb(static_cast<std::uint8_t>(30 * x), 90, 200));
        }
    }
    write(dir / "game_figure.bmp", encode_bmp(figure));
}

// ---- level file ----

void level_seeds(const fs::path& dir) {
    write(dir / "small_level.ini", "[Allg]\npos_x=300\npos_y=200\n\n"
                                   "[Stone]\nX1=5\nY1=4\nT1=1\nX2=8\nY2=4\nT2=3\n\n"
                                   "[Wall]\nX1=10\nY1=2\nT1=5\nG1=1\n\n"
                                   "[enemy]\nX1=600\nY1=300\nT1=1\nE1=3\nS1=2\n");
    // Limits, both hexadecimal prefixes, letter case, keys that are never
    // looked up, blanks, comments and a section given twice.
    write(dir / "hostile_level.ini", "; hostile values\n[ALLG]\npos_x=2147483647\n"
                                     "pos_y=-2147483648\n[stone]\nx1=$7FFFFFFF\nY1=0xffffffff\n"
                                     "T1=99\nT60=-5\nX61=3\nX01=4\nX 2=5\n  T3 = 2\n"
                                     "[Wall]\nT1=12\nG1=-17\nX1=0x\nY1=+9\n"
                                     "[enemy]\nE1=1\nT1=12\nX1=9999999999\nS1=-2147483648\n"
                                     "[enemy]\nE2=3\n");
    // The second piece starts with a NUL byte, so its length of 12 is given; without it the string
    // would end up empty. The file then ends in a section header that is never closed.
    write(dir / "crlf_and_garbage.ini",
          std::string("[Allg]\r\npos_x=\"12\"\r\npos_y=0X1F\r\n[Wall]\r\nT7=5\r\nG7=9\r\n") +
              std::string("\0\xff[\n=\n[]\nT=\n", 12) + "[enemy\nE1=4\n");
    // The path is relative, so from another folder the file may not be found; the seed is then
    // left out without an error.
    if (const std::optional<std::string> sample = read_whole_file("data/test.ini")) {
        write(dir / "sample_level.ini", *sample);
    }
}

// ---- Tiled map ----

void tiled_seeds(const fs::path& dir) {
    // Describes much the same level as small_level.ini, in pixels instead of tiles: the stone at
    // 195, 156 is tile 5, 4 times 39, and the wall at 390 is tile 10. The wall's y of 78.5 adds a
    // fraction to tile 2's 78.
    write(
        dir / "small_map.tmj",
        R"({"type":"map","orientation":"orthogonal","width":24,"height":24,"tilewidth":39,)"
        R"("tileheight":39,"layers":[{"type":"tilelayer","name":"Ground","data":[1,1]},)"
        R"({"type":"objectgroup","visible":true,"opacity":1,"name":"Player","objects":[{"id":1,"x":300,"y":200}]},)"
        R"({"type":"objectgroup","visible":true,"opacity":1,"name":"Stones","objects":[{"id":2,"name":"s","x":195,)"
        R"("y":156,"properties":[{"name":"slot","type":"int","value":1},)"
        R"({"name":"type","type":"int","value":1}]}]},)"
        R"({"type":"objectgroup","visible":true,"opacity":1,"name":"Walls","objects":[{"id":3,"x":390,"y":78.5,)"
        R"("properties":[{"name":"side","type":"int","value":5},)"
        R"({"name":"picture","type":"int","value":1}]}]},)"
        R"({"type":"objectgroup","visible":true,"opacity":1,"name":"Enemies","objects":[{"id":4,"x":600,"y":300,)"
        R"("properties":[{"name":"slot","type":"int","value":1},)"
        R"({"name":"health","type":"int","value":3},{"name":"chase_step","type":"int",)"
        R"("value":2}]}]}]})");
    // Wrong types, duplicate slots, unknown properties, huge and fractional
    // positions, a group and a layer the game does not read.
    write(
        dir / "hostile_map.tmj",
        R"({"type":"map","tilesets":[{"firstgid":1,"source":"gone.tsj"}],"layers":[)"
        R"({"type":"group","visible":true,"opacity":1,"name":"g","layers":[]},{"type":"objectgroup","visible":true,"opacity":1,"name":"x",)"
        R"("objects":[{}]},{"type":"objectgroup","visible":true,"opacity":1,"name":"Stones","objects":[)"
        R"({"id":1,"x":1e300,"y":0},{"id":2,"x":"9"},{"id":3,"x":-0.5,"y":2147483647,)"
        R"("properties":[{"name":"slot","value":60},{"name":"colour","value":1}]},)"
        R"({"id":4,"properties":[{"name":"slot","type":"int","value":60},)"
        R"({"name":"type","type":"float","value":2.5}]}]}]})");
    // TMX with a placed tile, a group with offsets, hidden parts, a tile
    // layer and properties of several types.
    write(dir / "small_map.tmx",
          R"(<?xml version="1.0" encoding="UTF-8"?>)"
          "\n"
          R"(<map version="1.8" orientation="orthogonal" width="4" height="4" tilewidth="39")"
          R"( tileheight="39"><tileset firstgid="1" name="t" tilewidth="39" tileheight="39")"
          R"( tilecount="1" columns="1"><image source="t.bmp" width="39" height="39"/>)"
          R"(<tile id="0"><properties><property name="stone_type" type="int" value="2"/>)"
          R"(</properties></tile></tileset><layer id="1" name="Ground" width="2" height="2">)"
          R"(<data encoding="base64" compression="zlib">eJxjYEAFAAAQAAE=</data></layer>)"
          R"(<group id="2" name="g" offsetx="39"><objectgroup id="3" name="STONES" offsety="-39">)"
          R"(<object id="1" gid="2147483649" x="0" y="39" rotation="90"/>)"
          R"(<object id="2" x="78" y="0" visible="0"/><object id="3" x="1" y="2">)"
          R"(<properties><property name="slot" type="int" value="4"/>)"
          R"(<property name="note">a &amp; b</property><property name="c" type="class">)"
          R"(<properties><property name="x" type="bool" value="true"/></properties>)"
          R"(</property></properties></object></objectgroup></group>)"
          R"(<objectgroup id="4" name="Player" visible="0"><object id="5" x="3" y="4"/>)"
          R"(</objectgroup></map>)");
}

// ---- dialogue line ----

void dialogue_seeds(const fs::path& dir) {
    // The line ends at the first carriage return, so this file holds an empty one.
    write(dir / "empty_line.txt", "\r");
    write(dir / "two_lines.txt", "Hallo Fremder, willkommen in der Stadt!\r\nZweite Zeile\r\n");
    // There is no carriage return here, so the target's check of the length up to the first one
    // does not apply.
    write(dir / "line_feeds.txt", "erste Zeile\nzweite Zeile\ndritte Zeile\n");
    // The literal is split after \xdf because the following e is a hexadecimal digit and would be
    // read as part of the escape. The end-of-file byte \x1a comes before the carriage return, the
    // case the target exempts from its length check.
    write(dir / "umlauts_and_end_of_file.txt",
          std::string("Gr\xfc\xdf"
                      "e aus M\xfcnchen \xe4\xf6\xfc \xb0 \x1a danach\r\n"));
}

// ---- replay input ----

void input_seeds(const fs::path& dir) {
    write(dir / "walk_jump_punch.txt", "# walk right, jump, punch\n0 down 39\n3 down 65\n"
                                       "4 up 65\n10 down 83\n10 up 83\n12 up 39\n\n"
                                       "20 down 88\n20 up 88\n");
    // The two ends of a 16-bit key code.
    write(dir / "edge_keys.txt", "0 down 65535\n1 up 0\n");
    // Two events share tick 0, which the target's order check allows, and the last tick is the
    // largest signed 64-bit number.
    write(dir / "large_ticks.txt", "0 down 37\n0 down 38\n9223372036854775807 up 37\n");
}

// ---- settings file ----

void settings_seeds(const fs::path& dir) {
    write(dir / "template.ini", settings_template());
    // Starts with a UTF-8 byte order mark and uses CRLF line ends. Space is given to both jump and
    // punch, in different letter case, and the window position has a negative part.
    write(dir / "changed.ini", "\xEF\xBB\xBF; mine\r\nfullscreen = yes\r\nscale=3\r\n"
                               "window_position = -20, 40\r\nkey_jump = Space, Ctrl+Keypad 5\r\n"
                               "key_punch = space\r\npad_up = dpup, a\r\nscreenshot_folder = "
                               "/tmp/shots\r\n");
    using namespace std::string_literals;
    // The s suffix keeps the text's full length; as a plain C string it would stop at the NUL
    // inside the display value. The fullscreen value is a terminal escape sequence, so a message
    // that quoted it raw would reach the terminal as a command.
    write(dir / "mistakes.ini", "key_jump = Spcae\nscale = 9\ncolour = red\njust words\n"
                                "fullscreen = \x1b]0;x\x07\ndisplay = 1\0 2\n"s);
}

// ---- tick programs ----

// Builds an input for the tick target. Its FuzzedDataProvider takes every
// number from the end of the input backwards, one byte for each value of a
// range below 256, the most significant byte first for wider ones; so the
// bytes are collected in the order they are taken and reversed at the end.
// The operation numbers are those of tick_fuzz.cpp.
class TickProgram {
  public:
    // Field names are resolved to their positions in the lists made from state_; the state itself
    // is never run.
    TickProgram() : fields_(field_lists(state_)) {}

    // Emits operation 0, the field's index and the value. Like the other builders it returns the
    // program, so that calls chain in the order the target will carry them out.
    TickProgram& set(const std::string& field, std::int32_t v) {
        op(0);
        take(index_of(fields_.ints, field));
        value(v);
        return *this;
    }
    TickProgram& flag(const std::string& field, bool v) {
        op(1);
        take(index_of(fields_.scalar_flags, field));
        take(v ? 1 : 0);
        return *this;
    }
    // Slots count from 1 but are stored from 0, so slot 1 becomes byte 0. An n of 0 would wrap
    // round to 255.
    TickProgram& slot(const std::string& table, int n, std::int32_t v) {
        op(2);
        take(index_of(fields_.tables, table));
        take(static_cast<std::uint8_t>(n - 1));
        value(v);
        return *this;
    }
    // Has no slot byte, unlike slot. Called first, it sets a table's base value, which a later
    // slot call can override for one entry.
    TickProgram& fill(const std::string& table, std::int32_t v) {
        op(9);
        take(index_of(fields_.tables, table));
        value(v);
        return *this;
    }
    TickProgram& down(std::uint16_t key) { return key_event(4, key); }
    TickProgram& up(std::uint16_t key) { return key_event(5, key); }
    // Repeats the one-byte operation n times, since it carries no count; zero or less adds
    // nothing.
    TickProgram& ticks(int n) {
        for (int i = 0; i < n; ++i) {
            op(6);
        }
        return *this;
    }
    TickProgram& frames(int n) {
        for (int i = 0; i < n; ++i) {
            op(7);
        }
        return *this;
    }

    // Reverses the bytes once, at the end. For example, down(39) takes 4, 1, 0, 39, which lie in
    // the file as 39, 0, 1, 4 and are read back from the end as 4, 1, 0, 39.
    std::string bytes() const { return std::string(taken_.rbegin(), taken_.rend()); }

  private:
    void take(std::uint8_t b) { taken_.push_back(static_cast<char>(b)); }
    void op(std::uint8_t n) { take(n); }

    // Selector 3: a full 32-bit value, taken as Min plus four bytes.
    void value(std::int32_t v) {
        take(3);
        // Flipping the sign bit gives the distance from Min without signed overflow: Min becomes
        // 0, -1 becomes 0x7FFFFFFF, and 5 becomes 0x80000005, taken as the bytes 0x80, 0, 0, 5.
        const std::uint32_t offset = static_cast<std::uint32_t>(v) ^ 0x80000000u;
        for (int shift = 24; shift >= 0; shift -= 8) {
            take(static_cast<std::uint8_t>(offset >> shift));
        }
    }

    TickProgram& key_event(std::uint8_t n, std::uint16_t key) {
        op(n);
        take(1); // any key: its 16 bits follow
        take(static_cast<std::uint8_t>(key >> 8));
        take(static_cast<std::uint8_t>(key));
        return *this;
    }

    template <typename List>
    static std::uint8_t index_of(const List& list, const std::string& name) {
        // The position in the list is what the input stores, so seeds must be written again when
        // the lists change order. It has to fit one byte, so a list may hold at most 256 names. An
        // unknown name throws, which stops the whole run instead of writing a seed for the wrong
        // field.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].first == name) {
                return static_cast<std::uint8_t>(i);
            }
        }
        throw std::runtime_error("no state field " + name);
    }

    // Must stay declared before fields_, because members are initialized in this order and the
    // constructor builds fields_ from the state.
    GameState state_;
    FieldLists fields_;
    // The bytes in the order the target takes them, the reverse of their order in the file.
    std::string taken_;
};

// Windows virtual-key codes: 37 to 40 are the arrows, and letters have the code of their capital.
constexpr std::uint16_t Left = 37, Up = 38, Right = 39, Down = 40, KeyA = 65, KeyS = 83, KeyX = 88,
                        KeyY = 89;

void tick_seeds(const fs::path& dir) {
    // Right stays held while the punch key goes down, so the six ticks after it run with both keys
    // pressed; two more ticks follow with both released.
    write(dir / "walk_right_and_punch.bin", TickProgram()
                                                .down(Right)
                                                .ticks(12)
                                                .frames(2)
                                                .down(KeyS)
                                                .ticks(6)
                                                .up(KeyS)
                                                .up(Right)
                                                .ticks(2)
                                                .frames(1)
                                                .bytes());
    // The two arrow keys are never released, so the jump, its end and the later key presses all
    // happen with both held.
    write(dir / "jump_diagonally.bin", TickProgram()
                                           .down(Up)
                                           .down(Left)
                                           .down(KeyA)
                                           .ticks(9)
                                           .up(KeyA)
                                           .frames(1)
                                           .down(KeyX)
                                           .up(KeyX)
                                           .down(KeyY)
                                           .ticks(3)
                                           .frames(1)
                                           .bytes());
    // The order matters: the fill sets the whole table to 1000, and the slot call then puts -1 in
    // entry 1. Both a type far too high and a negative one are thus present in one run.
    write(dir / "enemy_types_out_of_range.bin", TickProgram()
                                                    .fill("EnemyE", 5)
                                                    .fill("EnemyT", 1000)
                                                    .slot("EnemyT", 1, -1)
                                                    .down(KeyS)
                                                    .ticks(4)
                                                    .frames(2)
                                                    .bytes());
    // Max / 39 is 55,063,683, the largest number whose product with 39 still fits: it gives
    // 2,147,483,637, ten below the limit, so one more tile would overflow.
    write(dir / "positions_near_the_limits.bin", TickProgram()
                                                     .set("PlayerX", Max - 3)
                                                     .set("PlayerY", Min + 3)
                                                     .set("ScrollX", Min)
                                                     .set("ScrollY", Max)
                                                     .fill("StoneX", Max / 39)
                                                     .fill("StoneT", 1)
                                                     .fill("EnemyX", Max)
                                                     .down(Down)
                                                     .down(Right)
                                                     .ticks(5)
                                                     .frames(2)
                                                     .bytes());
    // Wall 2 gets its negative type after the fill, which would otherwise overwrite it. No stone
    // type here is positive.
    write(dir / "walls_and_pictures_out_of_range.bin", TickProgram()
                                                           .fill("WallT", 5)
                                                           .fill("WallG", 100)
                                                           .slot("WallT", 2, -7)
                                                           .fill("StoneT", -11)
                                                           .down(Left)
                                                           .ticks(3)
                                                           .frames(1)
                                                           .bytes());
    // RunTicks starts at the maximum, where a single increment would overflow; Health starts one
    // above the minimum, where a second decrement would.
    write(dir / "chase_and_counters.bin", TickProgram()
                                              .slot("EnemyS", 1, Max)
                                              .slot("EnemyE", 1, 1)
                                              .set("Health", Min + 1)
                                              .set("OnStoneIndex", Max)
                                              .set("RunTicks", Max)
                                              .set("Facing", 9)
                                              .set("AnimMode", -1)
                                              .flag("Jumping", true)
                                              .ticks(4)
                                              .frames(2)
                                              .bytes());
}

} // namespace

// Exits with 2 on wrong usage and with 1 on a failure. Targets are written one after another, so a
// failure leaves the folders before it complete and those after it untouched.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_corpus DIR\n");
        return 2;
    }
    try {
        const fs::path root = argv[1];
        // Pairs each folder name with the function that fills it; a new target needs an entry
        // here.
        const struct {
            const char* target;
            void (*make)(const fs::path&);
        } targets[] = {{"bmp", picture_seeds}, {"level", level_seeds},
                       {"tiled", tiled_seeds}, {"dialogue", dialogue_seeds},
                       {"input", input_seeds}, {"settings", settings_seeds},
                       {"tick", tick_seeds}};
        for (const auto& t : targets) {
            const fs::path dir = root / t.target;
            // Empties the folder first so that seeds since renamed or dropped do not linger;
            // inputs a fuzzer has added there go too. A folder that does not exist yet is no
            // error, and others under the root are left alone.
            fs::remove_all(dir);
            fs::create_directories(dir);
            t.make(dir);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_seed_corpus: %s\n", e.what());
        return 1;
    }
    return 0;
}
