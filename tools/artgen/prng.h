// A small seeded pseudo-random generator (xorshift32) so that every run of
// the generator draws the same pixels.
#pragma once

#include <cstdint>
#include <string_view>

namespace artgen {

class Prng {
  public:
    explicit Prng(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

    // A seed from a picture's name (FNV-1a), so each picture has its own
    // sequence whatever order the pictures are drawn in.
    static Prng for_name(std::string_view name) {
        std::uint32_t h = 2166136261u;
        for (char c : name) {
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        return Prng(h);
    }

    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    // A whole number from 0 to n - 1 (n above 0).
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

  private:
    std::uint32_t state_;
};

} // namespace artgen
