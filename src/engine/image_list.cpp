// Image list items: sizes, drawable runs and the clipped colour-keyed draw.
#include "engine/image_list.h"

#include "base/platform_error.h"

#include <algorithm>
#include <cstring>

// Stores a picture, scans it into horizontal runs of drawn pixels, and copies those runs clipped
// to a destination. A new picture drops the runs, so draw() does nothing until initialize() builds
// them again. The key colour settings take effect in that scan, whereas the pattern size is read
// at each draw. The list class adds range-checked slots and initializes its items together.
void TPictureCollectionItem::load_picture(PixelBuffer picture) {
    picture_ = std::move(picture);
    initialized_ = false;
    opaque_ = false;
    runs_.clear();
}

int TPictureCollectionItem::width() const {
    if (PatternWidth > 0) {
        return PatternWidth;
    }
    return picture_ ? picture_->width() : 0;
}

int TPictureCollectionItem::height() const {
    if (PatternHeight > 0) {
        return PatternHeight;
    }
    return picture_ ? picture_->height() : 0;
}

int TPictureCollectionItem::pattern_count() const {
    if (!picture_ || width() == 0 || height() == 0) {
        return 0;
    }
    // Whole cells count, leftover strips do not: a 100 by 50 picture with 32 by 32 patterns has 3
    // * 1 = 3. A pattern larger than the picture makes the product 0, which is raised to 1.
    return std::max(1, (picture_->width() / width()) * (picture_->height() / height()));
}

void TPictureCollectionItem::initialize() {
    runs_.clear();
    // Set even without a picture, so draw() has to test for the picture separately.
    initialized_ = true;
    opaque_ = false;
    if (!picture_) {
        return;
    }
    const PixelBuffer& p = *picture_;
    // Counted first and reserved, so that a picture of many short runs
    // takes exactly their room and no growth slack.
    const auto each_run = [this, &p](auto&& take) {
        for (int y = 0; y < p.height(); ++y) {
            const Color* row = p.row(y);
            int x = 0;
            while (x < p.width()) {
                if (Transparent && row[x] == TransparentColor) {
                    ++x;
                    continue;
                }
                int start = x;
                // In a row of key, A, A, key, B this yields the runs x 1 length 2 and x 4 length
                // 1. Without Transparent the whole row is one run.
                while (x < p.width() && !(Transparent && row[x] == TransparentColor)) {
                    ++x;
                }
                take(Run{y, start, x - start});
            }
        }
    };
    std::size_t count = 0;
    each_run([&count](const Run&) { ++count; });
    runs_.reserve(count);
    each_run([this](const Run& r) { runs_.push_back(r); });
    // The row count must be compared too: a row made up of the key colour leaves no run, and
    // all_of is true for an empty list.
    opaque_ = !p.empty() && std::all_of(runs_.begin(), runs_.end(), [&p](const Run& r) {
        return r.length == p.width();
    }) && runs_.size() == static_cast<std::size_t>(p.height());
}

void TPictureCollectionItem::draw(PixelBuffer& dest, std::int32_t x, std::int32_t y,
                                  std::int32_t pattern) const {
    // A pattern count above 0 also means width and height are not 0, which the divisions below
    // rely on.
    if (!initialized_ || !picture_ || pattern < 0 || pattern >= pattern_count()) {
        return;
    }
    const int w = width();
    const int h = height();
    // A pattern wider than the picture would give 0 here and a division by zero in the next steps.
    const int per_row = std::max(1, picture_->width() / w);
    // The pattern's cell inside the picture.
    const int cell_x = (pattern % per_row) * w;
    const int cell_y = (pattern / per_row) * h;
    // Destination window, in 64 bits so positions near the 32-bit limits clip
    // instead of overflowing.
    const long long left = std::max<long long>(0, x);
    const long long top = std::max<long long>(0, y);
    const long long right = std::min<long long>(dest.width(), static_cast<long long>(x) + w);
    const long long bottom = std::min<long long>(dest.height(), static_cast<long long>(y) + h);
    if (left >= right || top >= bottom) {
        return;
    }
    for (const Run& run : runs_) {
        // Runs are stored in picture coordinates for all patterns, so those on rows outside this
        // cell are passed over.
        const long long py = run.y - cell_y;
        if (py < 0 || py >= h) {
            continue;
        }
        const long long dy = y + py;
        if (dy < top || dy >= bottom) {
            continue;
        }
        // Clip the run to the cell and to the destination window.
        long long sx0 = std::max<long long>(run.x, cell_x);
        long long sx1 = std::min<long long>(run.x + run.length, cell_x + w);
        long long dx0 = x + (sx0 - cell_x);
        long long dx1 = x + (sx1 - cell_x);
        // Cutting pixels off the left moves the source start by the same amount. With x = -3 and a
        // run from 1 of length 5 in the first cell, dx0 is -2 and dx1 is 3; sx0 becomes 3 and
        // three pixels are copied.
        if (dx0 < left) {
            sx0 += left - dx0;
            dx0 = left;
        }
        if (dx1 > right) {
            dx1 = right;
        }
        // Also catches runs beside the cell or window, whose negative length would turn into a
        // huge size in the memcpy.
        if (dx0 >= dx1) {
            continue;
        }
        std::memcpy(dest.row(static_cast<int>(dy)) + dx0, picture_->row(run.y) + sx0,
                    static_cast<std::size_t>(dx1 - dx0) * sizeof(Color));
    }
}

TDXImageList::TDXImageList(std::string name, int count)
    : name_(std::move(name)), items_(static_cast<std::size_t>(count)) {}

TPictureCollectionItem& TDXImageList::item(int slot) {
    // Tested while still signed, as the cast below would turn a negative slot into a huge index.
    if (slot < 0 || slot >= count()) {
        throw ListIndexError(name_, slot, count());
    }
    return items_[static_cast<std::size_t>(slot)];
}

const TPictureCollectionItem& TDXImageList::item(int slot) const {
    if (slot < 0 || slot >= count()) {
        throw ListIndexError(name_, slot, count());
    }
    return items_[static_cast<std::size_t>(slot)];
}

void TDXImageList::initialize() {
    for (TPictureCollectionItem& i : items_) {
        i.initialize();
    }
}
