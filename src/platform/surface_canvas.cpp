// Canvas text through SDL_ttf (the system sans that fontconfig gives for the
// original's 8-point "MS Sans Serif"), rectangles in plain pixel loops.
#include "platform/surface_canvas.h"

#include "platform/cp1252.h"
#include "platform/sdl_handles.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <map>
#include <mutex>
#include <vector>

namespace {

// Draws text and rectangles straight into a PixelBuffer. The font file is looked up once per
// process on another thread; the first text call on a canvas builds its Font, which waits for that
// lookup and opens the file. Each text becomes a mask of ink bytes, cached under the text, and
// text_out sets the font colour wherever the mask has ink. If the font cannot be had, a warning
// goes to stderr and texts measure 0 wide, while rectangles still draw.
constexpr int FontPoints = 8;
constexpr int FontDpi = 96;
constexpr std::size_t CacheLimit = 256;

// Returns an empty path on failure. Both substitutions must come before FcFontMatch, which then
// gives the nearest installed font even when the family itself is absent.
std::string find_font_file(const char* family) {
    std::string path;
    if (!FcInit()) {
        return path;
    }
    const PatternHandle pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family)));
    if (!pattern) {
        return path;
    }
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const PatternHandle match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch &&
        file != nullptr) {
        // The string belongs to the matched pattern, so it is copied before the handle frees it.
        path = reinterpret_cast<const char*>(file);
    }
    return path;
}

// A rendered text: one byte per pixel, nonzero where the glyphs are.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink;
};

} // namespace

// The canvas font's file, looked up once.
std::shared_future<std::string>& font_file() {
    static std::shared_future<std::string> file;
    return file;
}

// Calling this early lets the lookup run while other work goes on; later calls do nothing. It must
// have run before font_file().get(), since the future has no state until then.
void start_font_lookup() {
    static std::once_flag started;
    std::call_once(started, [] {
        font_file() =
            std::async(std::launch::async, [] { return find_font_file("MS Sans Serif"); }).share();
    });
}

struct TDirectDrawSurfaceCanvas::Font {
    FontHandle font;
    // Stands as the line height when no font could be opened.
    int height = 13;
    std::map<std::string, TextMask> cache;

    Font() {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            std::fprintf(stderr, "warning: canvas text disabled: TTF_Init failed: %s\n",
                         TTF_GetError());
            return;
        }
        start_font_lookup();
        const std::string file = font_file().get();
        if (file.empty()) {
            std::fprintf(stderr, "warning: canvas text disabled: fontconfig found no sans font\n");
            return;
        }
        font.reset(TTF_OpenFontDPI(file.c_str(), FontPoints, FontDpi, FontDpi));
        if (!font) {
            std::fprintf(stderr, "warning: canvas text disabled: cannot open font %s: %s\n",
                         file.c_str(), TTF_GetError());
            return;
        }
        TTF_SetFontHinting(font.get(), TTF_HINTING_MONO);
        height = TTF_FontHeight(font.get());
    }

    // The reference points into the cache and holds only until a later call clears it, so use it
    // before asking for another text.
    const TextMask& mask(const std::string& text) {
        auto found = cache.find(text);
        if (found != cache.end()) {
            return found->second;
        }
        // With 256 texts held, the next new one empties the whole cache first, which bounds memory
        // without tracking use.
        if (cache.size() >= CacheLimit) {
            cache.clear();
        }
        TextMask m;
        // An empty text, or any text without a font, keeps this height with width 0 and no ink.
        m.height = height;
        std::string utf8 = cp1252_to_utf8(text);
        SurfaceHandle s;
        if (font && !utf8.empty()) {
            // The colour given here does not matter: the solid rendering is 8-bit with index 0 as
            // background, and only zero or nonzero is read below.
            s.reset(TTF_RenderUTF8_Solid(font.get(), utf8.c_str(), SDL_Color{0, 0, 0, 255}));
        }
        if (s) {
            m.width = s->w;
            m.height = s->h;
            m.ink.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
            const auto* px = static_cast<const std::uint8_t*>(s->pixels);
            for (int y = 0; y < s->h; ++y) {
                for (int x = 0; x < s->w; ++x) {
                    // Surface rows may be padded to the pitch, mask rows are not: with width 5 and
                    // pitch 8, pixel (2, 1) is read at 10 and stored at 7.
                    m.ink[static_cast<std::size_t>(y) * s->w + x] = px[y * s->pitch + x] != 0;
                }
            }
        }
        return cache.emplace(text, std::move(m)).first->second;
    }
};

TDirectDrawSurfaceCanvas::TDirectDrawSurfaceCanvas(PixelBuffer& surface) : surface_(surface) {}

TDirectDrawSurfaceCanvas::~TDirectDrawSurfaceCanvas() = default;

// Also makes the brush solid, so a style meant to leave the background alone has to be set after
// the colour.
void TDirectDrawSurfaceCanvas::set_brush_color(Color c) {
    brush_color_ = c;
    brush_style_ = BrushStyle::bsSolid;
}

TDirectDrawSurfaceCanvas::Font& TDirectDrawSurfaceCanvas::font() {
    if (!font_) {
        font_ = std::make_unique<Font>();
    }
    return *font_;
}

int TDirectDrawSurfaceCanvas::text_width(const std::string& text) {
    return font().mask(text).width;
}

int TDirectDrawSurfaceCanvas::text_height() {
    return font().height;
}

void TDirectDrawSurfaceCanvas::text_out(std::int32_t x, std::int32_t y, const std::string& text) {
    acquired_ = true;
    const TextMask& m = font().mask(text);
    // Widened to 64 bits so that adding the text's size to a coordinate near the 32-bit limit
    // cannot overflow.
    const long long x0 = x;
    const long long y0 = y;
    if (brush_style_ == BrushStyle::bsSolid) {
        surface_.fill_rect(x0, y0, x0 + m.width, y0 + m.height, brush_color_);
    }
    // The visible mask columns: a 10-wide text at x = -3 on a 5-wide surface gives left 3 and
    // right 8, which land on columns 0 to 4. An empty mask gives right <= left, so its ink is
    // never touched.
    const long long left = std::max(0LL, -x0);
    const long long right = std::min<long long>(m.width, surface_.width() - x0);
    for (int my = 0; my < m.height && right > left; ++my) {
        const long long sy = y0 + my;
        if (sy < 0 || sy >= surface_.height()) {
            continue;
        }
        Color* row = surface_.row(static_cast<int>(sy));
        const std::uint8_t* ink = m.ink.data() + static_cast<std::size_t>(my) * m.width;
        for (long long mx = left; mx < right; ++mx) {
            if (ink[mx] != 0) {
                row[x0 + mx] = font_color_;
            }
        }
    }
}

void TDirectDrawSurfaceCanvas::rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                                         std::int32_t bottom) {
    acquired_ = true;
    // Corners may come in either order; right and bottom are exclusive. For (2, 3, 6, 7) the
    // border lies on columns 2 and 5 and rows 3 and 6, and the brush fills only the 2 by 2 pixels
    // inside.
    const long long l = std::min(left, right);
    const long long r = std::max(left, right);
    const long long t = std::min(top, bottom);
    const long long b = std::max(top, bottom);
    if (r - l < 1 || b - t < 1) {
        return;
    }
    if (brush_style_ == BrushStyle::bsSolid) {
        surface_.fill_rect(l + 1, t + 1, r - 1, b - 1, brush_color_);
    }
    surface_.fill_rect(l, t, r, t + 1, pen_color_);
    surface_.fill_rect(l, b - 1, r, b, pen_color_);
    surface_.fill_rect(l, t, l + 1, b, pen_color_);
    surface_.fill_rect(r - 1, t, r, b, pen_color_);
}
