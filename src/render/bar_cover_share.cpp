// Extended-precision bar share: a positive binary number is kept as a 64-bit
// significand q with its value q * 2^-shift, exactly as the x87 format holds it.
#include "render/bar_cover_share.h"

#include "state/wrap.h"

#include <bit>
#include <cstdint>
#include <stdexcept>

namespace {

// __extension__: the 128-bit integer is a GCC and Clang extension.
__extension__ typedef unsigned __int128 u128;

constexpr int SignificandBits = 64;

// A positive extended value: significand * 2^-shift, significand in
// [2^63, 2^64).
struct Extended {
    std::uint64_t significand;
    int shift;
};

int bit_length(u128 x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    if (high != 0) {
        return 64 + std::bit_width(high);
    }
    return std::bit_width(static_cast<std::uint64_t>(x));
}

// a / b rounded to a 64-bit significand; 0 < a, b <= 2^31.
Extended divide(std::uint64_t a, std::uint64_t b) {
    // Scale a so that the quotient has exactly 64 bits before the point.
    int shift = SignificandBits - 1 + bit_length(b) - bit_length(a);
    u128 n = static_cast<u128>(a) << shift;
    u128 q = n / b;
    if (bit_length(q) < SignificandBits) {
        ++shift;
        n <<= 1;
        q = n / b;
    }
    const u128 twice_rest = (n % b) * 2;
    if (twice_rest > b || (twice_rest == b && (q & 1) != 0)) {
        ++q;
    }
    if (bit_length(q) > SignificandBits) {
        q >>= 1; // q was 2^64 exactly: rounding carried into a new bit
        --shift;
    }
    return {static_cast<std::uint64_t>(q), shift};
}

// x * k rounded to a 64-bit significand; k > 0 and small.
Extended multiply(Extended x, std::uint32_t k) {
    u128 p = static_cast<u128>(x.significand) * k;
    int shift = x.shift;
    const int extra = bit_length(p) - SignificandBits;
    if (extra > 0) {
        const u128 dropped = p & ((u128{1} << extra) - 1);
        const u128 half = u128{1} << (extra - 1);
        p >>= extra;
        shift -= extra;
        if (dropped > half || (dropped == half && (p & 1) != 0)) {
            ++p;
        }
        if (bit_length(p) > SignificandBits) {
            p >>= 1;
            --shift;
        }
    }
    return {static_cast<std::uint64_t>(p), shift};
}

// The integer part of x (truncation toward zero). Shares stay below 2^39, so
// the shift is always positive here.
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

std::int64_t bar_cover_share(std::int32_t v, std::int32_t m) {
    if (m == 0) {
        throw std::invalid_argument("bar cover share: maximum is 0");
    }
    const std::int32_t d = wrap::sub(m, v);
    if (d == 0) {
        return 0;
    }
    const Extended share = multiply(divide(magnitude(d), magnitude(m)), 100);
    const auto t = static_cast<std::int64_t>(truncate(share));
    return (d < 0) != (m < 0) ? -t : t;
}
