// The form's window: a fixed-border SDL window whose client area shows the
// back surface, and the events the message loop takes from it.
#pragma once

#include "platform/pixel_buffer.h"

#include <cstdint>
#include <optional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

struct WindowEvent {
    enum class Kind { Quit, KeyDown, KeyUp, FocusGained, FocusLost };
    Kind kind;
    // Windows virtual-key code for KeyDown and KeyUp.
    std::uint16_t key = 0;
};

class FormWindow {
  public:
    static constexpr int Left = 337;
    static constexpr int Top = 121;

    // Creates the window hidden, with the client area of the back surface.
    // Throws PlatformError when SDL's video cannot be set up.
    FormWindow(int client_width, int client_height, const std::string& caption_utf8);
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    void show();
    void set_caption(const std::string& caption_utf8);
    // Copies the whole picture into the client area and presents it.
    void present(const PixelBuffer& picture);

    bool has_focus() const { return focused_; }
    // Refresh rate of the window's display (60 when unknown).
    int refresh_rate_hz() const;

    // The next event, without waiting; or waiting up to `timeout_ms`.
    std::optional<WindowEvent> poll();
    std::optional<WindowEvent> wait(int timeout_ms);

  private:
    std::optional<WindowEvent> translate(const void* sdl_event);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_;
    int height_;
    bool focused_ = false;
};
