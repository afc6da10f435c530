// The shown picture's changes and its overlay and menu.
#include "backend/common/window_picture.h"

#include "base/cp1252.h"

WindowPicture::WindowPicture(int width, int height) : last_(width, height, clBlack) {}

bool WindowPicture::present(const PixelBuffer& picture) {
    if (painted_ && !for_player_ && picture == last_) {
        return false;
    }
    last_ = picture;
    for_player_.reset();
    painted_ = true;
    compose();
    return true;
}

bool WindowPicture::present(const PixelBuffer& picture, const PixelBuffer& for_player) {
    if (painted_ && for_player_ && for_player == *for_player_ && picture == last_) {
        return false;
    }
    last_ = picture;
    for_player_ = for_player;
    painted_ = true;
    compose();
    return true;
}

bool WindowPicture::set_overlay(const std::vector<std::string>& lines_utf8) {
    if (lines_utf8 == overlay_) {
        return false;
    }
    overlay_ = lines_utf8;
    compose();
    return painted_;
}

bool WindowPicture::set_menu(const std::optional<MenuPage>& page) {
    if (page == menu_) {
        return false;
    }
    menu_ = page;
    compose();
    return painted_;
}

void WindowPicture::compose() {
    if (overlay_.empty() && !menu_) {
        return;
    }
    // On a copy: the overlay and the menu never reach the picture the game
    // drew. Black text on pale yellow strips along the bottom edge.
    overlaid_ = base();
    const Color paper = rgb(255, 255, 200);
    canvas_.set_brush_color(paper);
    const int line_height = canvas_.text_height() + 4;
    int y = overlaid_.height() - line_height * static_cast<int>(overlay_.size());
    for (const std::string& line : overlay_) {
        overlaid_.fill_rect(0, y, overlaid_.width(), y + line_height, paper);
        canvas_.text_out(4, y + 2, utf8_to_cp1252(line));
        y += line_height;
    }
    if (menu_) {
        draw_menu_page(overlaid_, canvas_, *menu_);
    }
}
