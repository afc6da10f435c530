// Owning handles for the SDL, SDL_ttf and fontconfig objects the platform
// layer makes: each is given back by its own library's call when its handle
// goes, also when a constructor throws halfway.
#pragma once

#include <cstdint>
#include <memory>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct _SDL_GameController;
struct _TTF_Font;
struct _FcPattern;

struct HandleRelease {
    void operator()(SDL_Window* window) const;
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Surface* surface) const;
    void operator()(_SDL_GameController* controller) const;
    void operator()(_TTF_Font* font) const;
    void operator()(_FcPattern* pattern) const;
};

using WindowHandle = std::unique_ptr<SDL_Window, HandleRelease>;
using RendererHandle = std::unique_ptr<SDL_Renderer, HandleRelease>;
using TextureHandle = std::unique_ptr<SDL_Texture, HandleRelease>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, HandleRelease>;
using ControllerHandle = std::unique_ptr<_SDL_GameController, HandleRelease>;
using FontHandle = std::unique_ptr<_TTF_Font, HandleRelease>;
using PatternHandle = std::unique_ptr<_FcPattern, HandleRelease>;

// One reference to SDL subsystems (SDL_INIT_* flags), taken when made and
// given back when it goes; `started` says whether SDL could start them.
class SdlSubsystem {
  public:
    explicit SdlSubsystem(std::uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool started() const { return started_; }

  private:
    std::uint32_t flags_;
    bool started_;
};
