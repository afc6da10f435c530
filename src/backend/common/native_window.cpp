// The native windows' shared part.
#include "backend/common/native_window.h"

#include <algorithm>
#include <utility>

// Joins the shown picture and the input router for the device windows derived from it. New
// pictures, overlay lines and menu pages go to picture_, and the derived window is told to draw
// only when that reports a change; set_scale repaints every time. Events leave through
// next_routed.
NativeWindow::NativeWindow(int client_width, int client_height, const WindowOpening& config)
    : picture_(client_width, client_height), router_(config.bindings), scale_(config.scale),
      scale_factor_(config.scale == ScaleMode::Fixed ? std::max(1, config.scale_factor) : 1) {}

void NativeWindow::present(const PixelBuffer& picture) {
    if (picture_.present(picture)) {
        picture_changed();
    }
}

void NativeWindow::present(const PixelBuffer& picture, const PixelBuffer& for_player) {
    if (picture_.present(picture, for_player)) {
        picture_changed();
    }
}

void NativeWindow::set_overlay(const std::vector<std::string>& lines_utf8) {
    if (picture_.set_overlay(lines_utf8)) {
        picture_changed();
    }
}

void NativeWindow::set_menu(const std::optional<MenuPage>& page) {
    // The router hears of the page even when the picture does not change; no page ends both the
    // open state and the wait for a key.
    router_.set_menu_open(page.has_value());
    router_.set_menu_waits_for_key(page && page->waits_for_key);
    if (picture_.set_menu(page)) {
        picture_changed();
    }
}

void NativeWindow::set_bindings(const Bindings& b) {
    if (router_.set_bindings(b)) {
        // Queues the key-ups of what the controllers held under the old bindings, so the game does
        // not keep those keys down.
        router_.pad_keys(rebind_controllers(b));
    }
}

void NativeWindow::set_scale(ScaleMode scale, int factor) {
    scale_ = scale;
    scale_factor_ = factor;
    repaint();
}

std::optional<WindowEvent> NativeWindow::next_routed() {
    return router_.next([this] { toggle_fullscreen(); });
}

void NativeWindow::dropped(std::string path_utf8) {
    // Paths and DropFile events queue in the same order, so one take_dropped per event pairs them.
    dropped_.push_back(std::move(path_utf8));
    router_.push(WindowEvent{WindowEvent::Kind::DropFile});
}

std::string NativeWindow::take_dropped() {
    if (dropped_.empty()) {
        return {};
    }
    std::string path = std::move(dropped_.front());
    dropped_.pop_front();
    return path;
}
