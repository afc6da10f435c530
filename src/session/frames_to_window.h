// The form's frames on a window or the page: each frame presented, with
// debug_texts off as the player's own picture beside the game's whole one.
#pragma once

#include "session/main_form.h"

// The form's frames go to the window; with debug_texts off it shows each
// without the debug lines, while screenshots keep the game's whole picture.
template <class Window> void present_frames_in(Window& window, TForm1& form, bool debug_texts) {
    form.set_debug_texts(debug_texts);
    form.DXDraw1.set_presenter([&window, &form](const PixelBuffer& p) {
        if (const PixelBuffer* clean = form.clean_picture()) {
            window.present(p, *clean);
        } else {
            window.present(p);
        }
    });
}
