// A budget of decoded pixels shared by a run of picture loads, so that small
// files claiming huge pictures cannot together take unbounded memory.
#pragma once

#include <cstdint>

class PixelBudget {
  public:
    explicit PixelBudget(std::int64_t pixels) : left_(pixels) {}

    // Takes `pixels` from the budget before they are allocated. Throws
    // PlatformError "Bitmap ist ungültig" when fewer are left (and takes none).
    void take(std::int64_t pixels);
    std::int64_t left() const { return left_; }

  private:
    std::int64_t left_;
};
