// Extended-precision bar share: a positive binary number is kept as a 64-bit
// significand q with its value q * 2^-shift, exactly as the x87 format holds
// it, and worked on with 64-bit integers only.
#include "render/bar_cover_percent.h"

#include "base/wrap.h"

#include <bit>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr int SignificandBits = 64;
constexpr std::uint64_t TopBit = std::uint64_t{1} << (SignificandBits - 1);

// A positive extended value: significand * 2^-shift, significand in
// [2^63, 2^64).
struct Extended {
    std::uint64_t significand;
    int shift;
};

struct Division {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// The number of bits `v` needs, as an int (the library gives it in v's own
// unsigned type).
int bits_of(std::uint64_t v) {
    return static_cast<int>(std::bit_width(v));
}

// (a * 2^shift) / b by binary long division; the caller picks the shift so
// that the quotient fits in 64 bits. b <= 2^31 keeps the remainder doubling
// within range.
Division long_divide(std::uint64_t a, std::uint64_t b, int shift) {
    std::uint64_t q = 0;
    std::uint64_t r = 0;
    const int bits = bits_of(a) + shift;
    for (int i = bits - 1; i >= 0; --i) {
        const std::uint64_t bit = i >= shift ? (a >> (i - shift)) & 1 : 0;
        r = (r << 1) | bit;
        q <<= 1;
        if (r >= b) {
            r -= b;
            q |= 1;
        }
    }
    return {q, r};
}

// Adds one unit in the last place; a carry out of the top bit gives 2^63 at
// one binary place higher.
void round_up(Extended& x) {
    if (++x.significand == 0) {
        x.significand = TopBit;
        --x.shift;
    }
}

// a / b rounded to a 64-bit significand (nearest, ties to even);
// 0 < a, b <= 2^31.
Extended divide(std::uint64_t a, std::uint64_t b) {
    // a / b < 2^(bits(a) - bits(b) + 1), so this shift leaves 63 or 64 bits.
    int shift = SignificandBits - 1 + bits_of(b) - bits_of(a);
    Division d = long_divide(a, b, shift);
    if (d.quotient < TopBit) {
        ++shift;
        d = long_divide(a, b, shift);
    }
    Extended x{d.quotient, shift};
    const std::uint64_t twice_rest = d.remainder * 2;
    if (twice_rest > b || (twice_rest == b && (x.significand & 1) != 0)) {
        round_up(x);
    }
    return x;
}

// x * 100 rounded to a 64-bit significand (nearest, ties to even). The exact
// product has 69 to 71 bits, so some always have to go.
Extended times_hundred(Extended x) {
    constexpr std::uint64_t Hundred = 100;
    const std::uint64_t lo = (x.significand & 0xFFFFFFFFu) * Hundred;
    const std::uint64_t hi = (x.significand >> 32) * Hundred;
    const std::uint64_t low = lo + (hi << 32);
    const std::uint64_t high = (hi >> 32) + (low < lo ? 1 : 0);
    const int extra = bits_of(high);
    const std::uint64_t dropped = low & ((std::uint64_t{1} << extra) - 1);
    const std::uint64_t half = std::uint64_t{1} << (extra - 1);
    Extended p{(high << (SignificandBits - extra)) | (low >> extra), x.shift - extra};
    if (dropped > half || (dropped == half && (p.significand & 1) != 0)) {
        round_up(p);
    }
    return p;
}

// The integer part of x (truncation toward zero). Shares stay below 2^39, so
// the shift is never negative here.
std::uint64_t truncate(Extended x) {
    if (x.shift >= SignificandBits) {
        return 0;
    }
    return x.significand >> x.shift;
}

std::uint64_t magnitude(std::int32_t x) {
    return x < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(x))
                 : static_cast<std::uint64_t>(x);
}

} // namespace

std::int64_t bar_cover_percent(std::int32_t v, std::int32_t m) {
    if (m == 0) {
        throw std::invalid_argument("bar cover share: maximum is 0");
    }
    const std::int32_t d = wrap::sub(m, v);
    if (d == 0) {
        return 0;
    }
    const Extended share = times_hundred(divide(magnitude(d), magnitude(m)));
    const auto t = static_cast<std::int64_t>(truncate(share));
    return (d < 0) != (m < 0) ? -t : t;
}
