// The canvas font through SDL_ttf: the file fontconfig matches for the
// family, mono hinting, solid (unsmoothed) rendering.
#include "engine/canvas_font.h"

#include "backend/sdl/engine/sdl_handles.h"
#include "base/cp1252.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <future>
#include <mutex>

namespace {

// Loads one small font and turns strings into masks that say which pixels carry ink. The font's
// path comes from a fontconfig lookup on a background thread, started once per process, and its
// shared result is what the CanvasFont constructor waits for. An early start_canvas_font_lookup
// shortens that wait, but the constructor also starts it. A failure in the constructor warns on
// stderr and leaves the font handle empty, after which render returns no ink.
constexpr int FontPoints = 8;
constexpr int FontDpi = 96;

std::string find_font_file(const char* family) {
    std::string path;
    if (!FcInit()) {
        return path;
    }
    const PatternHandle pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family)));
    if (!pattern) {
        return path;
    }
    // FcFontMatch needs both substitutions done first; they fill in the configured aliases and
    // defaults.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const PatternHandle match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch &&
        file != nullptr) {
        // The string belongs to the matched pattern, so it is copied before that handle goes.
        path = reinterpret_cast<const char*>(file);
    }
    return path;
}

// The font file, once looked up.
std::shared_future<std::string>& font_file() {
    static std::shared_future<std::string> file;
    return file;
}

} // namespace

void start_canvas_font_lookup() {
    // A second caller blocks here until the future is assigned, so get() in the constructor finds
    // a valid one.
    static std::once_flag started;
    std::call_once(started, [] {
        font_file() =
            std::async(std::launch::async, [] { return find_font_file("MS Sans Serif"); }).share();
    });
}

struct CanvasFont::Engine {
    FontHandle font;
};

CanvasFont::CanvasFont() : engine_(std::make_unique<Engine>()) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::fprintf(stderr, "warning: canvas text disabled: TTF_Init failed: %s\n",
                     TTF_GetError());
        return;
    }
    start_canvas_font_lookup();
    const std::string file = font_file().get();
    if (file.empty()) {
        std::fprintf(stderr, "warning: canvas text disabled: fontconfig found no sans font\n");
        return;
    }
    // 8 points at 96 dpi make 8 * 96 / 72, about 10.7 pixels to the em.
    engine_->font.reset(TTF_OpenFontDPI(file.c_str(), FontPoints, FontDpi, FontDpi));
    if (!engine_->font) {
        std::fprintf(stderr, "warning: canvas text disabled: cannot open font %s: %s\n",
                     file.c_str(), TTF_GetError());
        return;
    }
    TTF_SetFontHinting(engine_->font.get(), TTF_HINTING_MONO);
    height_ = TTF_FontHeight(engine_->font.get());
}

CanvasFont::~CanvasFont() = default;

TextInk CanvasFont::render(const std::string& text) const {
    TextInk m;
    m.height = height_;
    std::string utf8 = cp1252_to_utf8(text);
    SurfaceHandle s;
    if (engine_->font && !utf8.empty()) {
        s.reset(TTF_RenderUTF8_Solid(engine_->font.get(), utf8.c_str(), SDL_Color{0, 0, 0, 255}));
    }
    if (s) {
        m.width = s->w;
        m.height = s->h;
        m.ink.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
        const auto* px = static_cast<const std::uint8_t*>(s->pixels);
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                // Rows in the surface may be padded to the pitch, while ink is packed by width.
                // Index 0 is the background.
                m.ink[static_cast<std::size_t>(y) * s->w + x] = px[y * s->pitch + x] != 0;
            }
        }
    }
    return m;
}
