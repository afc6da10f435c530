// A level table of the game state: slots 1 to 100, every access checked.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

// A default-constructed table holds zeros (false for flags), and a bad slot throws from either
// operator before any element is touched.
template <typename T> class SlotTable {
  public:
    static constexpr int First = 1;
    static constexpr int Last = 100;

    T& operator[](int slot) { return values_[index(slot)]; }
    const T& operator[](int slot) const { return values_[index(slot)]; }

    bool operator==(const SlotTable&) const = default;

  private:
    // Slots count from 1 but the array from 0: slot 1 is element 0, slot 100 is element 99, while
    // 0 and 101 throw.
    static std::size_t index(int slot) {
        if (slot < First || slot > Last) {
            throw std::out_of_range("level table slot " + std::to_string(slot) +
                                    " is outside 1 to 100");
        }
        return static_cast<std::size_t>(slot - First);
    }

    std::array<T, Last> values_{};
};

using IntTable = SlotTable<std::int32_t>;
using FlagTable = SlotTable<bool>;
