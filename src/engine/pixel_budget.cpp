// The pixel budget's bookkeeping.
#include "engine/pixel_budget.h"

#include "base/platform_error.h"

// Checks before subtracting, so a refused or negative request leaves the budget unchanged.
void PixelBudget::take(std::int64_t pixels) {
    if (pixels < 0 || pixels > left_) {
        throw PlatformError("Bitmap ist ungültig");
    }
    left_ -= pixels;
}
