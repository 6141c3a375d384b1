/*
 * Owns the window, its renderer and the painter, and decides when a drawn frame reaches the
 * screen. Present and Screenshot both begin with ShowPresented, since a frame still waiting in the
 * back buffer must be swapped before the next is painted over it. A frame may wait only when
 * _glFlush was found, which needs an OpenGL renderer; otherwise Present swaps as soon as it has
 * drawn. _drawnUnshown marks a waiting frame and Show clears it.
 */
#include "engine/render/sdl_window_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string_view>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/render/sdl_painter.h"

namespace engine {

SdlWindowBackend::SdlWindowBackend(const std::string& title, glm::ivec2 size, bool vsync) {
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!_window) {
        Log::Error(std::string("Could not open a window: ") + SDL_GetError());
        return;
    }
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!_renderer) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer) {
        Log::Error(std::string("Could not create a renderer: ") + SDL_GetError());
        return;
    }
    _painter = std::make_unique<SdlPainter>(_renderer);
    SDL_RendererInfo info{};
    // The prefix test also accepts SDL's OpenGL ES drivers. With other drivers _glFlush stays
    // null, which makes Present swap at once.
    if (SDL_GetRendererInfo(_renderer, &info) == 0 && info.name && std::string_view(info.name).starts_with("opengl"))
        _glFlush = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
}

SdlWindowBackend::~SdlWindowBackend() {
    // The painter draws through the renderer, so it must go first, and the renderer goes before
    // the window it was made for.
    _painter.reset();
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_window)
        SDL_DestroyWindow(_window);
}

glm::vec2 SdlWindowBackend::PixelsPerWindowUnit() const {
    if (!_window || !_renderer)
        return {1.f, 1.f};
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GetRendererOutputSize(_renderer, &pw, &ph);
    // An 800-unit window with 1600 pixels of output gives 2; a zero window size gives 1 instead of
    // dividing by zero.
    return {ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.f,
            wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.f};
}

glm::ivec2 SdlWindowBackend::Size() const {
    int w = 0, h = 0;
    if (_renderer)
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {w, h};
}

void SdlWindowBackend::Show() {
    // The window stays hidden until its first picture is ready, so nobody sees an empty window at start-up.
    if (!_shown) {
        SDL_ShowWindow(_window);
        _shown = true;
    }
    SDL_RenderPresent(_renderer);
    _drawnUnshown = false;
}

void SdlWindowBackend::ShowPresented() {
    if (_drawnUnshown)
        Show();
}

void SdlWindowBackend::Present(const DrawList& list) {
    if (engine::Expected(!_renderer))
        return;
    // The previous frame was drawn in the meantime (the frame cap's wait gave it the time): swap it in first.
    ShowPresented();
    _painter->Draw(list);
    if (!_shown || !_glFlush) {
        Show();
        return;
    }
    SDL_RenderFlush(_renderer); // SDL's queued commands go to GL, and the flush starts GL drawing them
    _glFlush();
    _drawnUnshown = true;
}

bool SdlWindowBackend::Screenshot(const DrawList& list, const std::string& path) {
    if (!_renderer)
        return false;
    // A waiting frame would otherwise be painted over without ever being seen.
    ShowPresented();
    _painter->Draw(list);
    const glm::ivec2 s = Size();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, s.x, s.y, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = surface != nullptr;
    // Read back before presenting: the back buffer is undefined afterwards.
    if (ok)
        ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
    if (ok)
        ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        Log::Error("Could not write the screenshot '" + path + "': " + SDL_GetError());
    if (surface)
        SDL_FreeSurface(surface);
    // The frame drawn for the picture is also shown, even if saving failed, so the back buffer
    // holds nothing pending afterwards.
    Show();
    return ok;
}

} // namespace engine
