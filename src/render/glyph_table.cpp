// Glyph table: digits and letters by formula, the 32 other characters listed.
#include "render/glyph_table.h"

#include <array>

namespace {

struct Entry {
    unsigned char byte;
    int item;
};

// The characters that are neither digits nor letters, in item order.
constexpr Entry Others[] = {
    {'!', 18}, {'#', 19}, {'$', 20}, {'%', 21},  {'&', 22}, {'(', 23}, {')', 24}, {'\'', 25},
    {'-', 26}, {'[', 27}, {']', 28}, {'^', 29},  {'{', 30}, {'}', 31}, {'~', 32}, {'+', 33},
    {'=', 34}, {176, 35}, {'"', 46}, {'\\', 47}, {':', 48}, {'<', 49}, {'>', 50}, {'?', 51},
    {',', 52}, {'.', 53}, {';', 54}, {'/', 55},  {' ', 56}, {'*', 57}, {'_', 58}, {'|', 59},
};

constexpr std::array<int, 256> make_table() {
    std::array<int, 256> t{};
    for (int d = 0; d < 10; ++d) {
        t['0' + d] = 36 + d;
    }
    for (int k = 0; k < 26; ++k) {
        t['a' + k] = 60 + 2 * k;
        t['A' + k] = 61 + 2 * k;
    }
    for (const Entry& e : Others) {
        t[e.byte] = e.item;
    }
    return t;
}

constexpr std::array<int, 256> Table = make_table();

} // namespace

int glyph_item(std::uint8_t byte) {
    return Table[byte];
}
