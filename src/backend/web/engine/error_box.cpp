// The standard error box in the browser: a message shown on the page and
// written to the console; under node, standard error.
#include "engine/error_box.h"

#include <emscripten/emscripten.h>

#include <cstdio>

namespace {

// clang-format off
EM_JS(int, show_page_error, (const char* title, const char* text), {
    if (typeof Module.towngamePage === 'undefined') {
        return 0;
    }
    const t = UTF8ToString(title);
    const m = UTF8ToString(text);
    console.error(t + ': ' + m);
    Module.towngamePage.showError(t, m);
    return 1;
});
// clang-format on

} // namespace

void show_error_box(const std::string& title, const std::string& message) {
    const std::string text = error_box_text(message);
    if (show_page_error(title.c_str(), text.c_str()) == 0) {
        std::fprintf(stderr, "error: %s\n", text.c_str());
    }
}
