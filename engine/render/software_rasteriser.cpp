/*
 * Renders a draw list into a memory surface through SDL's software renderer, then serves that
 * frame as a PNG or as single pixels. Surface, renderer and painter form a chain, each built on
 * the one before, and are kept from frame to frame while the list's size stays the same. Rasterise
 * has to succeed before the readers have a picture to give.
 */
#include "engine/render/software_rasteriser.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/render/sdl_painter.h"

namespace engine {

SoftwareRasteriser::SoftwareRasteriser() = default;

SoftwareRasteriser::~SoftwareRasteriser() {
    // Teardown runs against the order of creation: the painter was built on the renderer, and the
    // renderer draws into the surface.
    _painter.reset();
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_surface)
        SDL_FreeSurface(_surface);
}

bool SoftwareRasteriser::Rasterise(const DrawList& list) {
    const int w = list.Width(), h = list.Height();
    if (w <= 0 || h <= 0)
        return false;
    // A new list size replaces all three objects, since the renderer is bound to one surface.
    if (!_surface || _surface->w != w || _surface->h != h) {
        _painter.reset();
        if (_renderer)
            SDL_DestroyRenderer(_renderer);
        if (_surface)
            SDL_FreeSurface(_surface);
        _renderer = nullptr;
        _surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (_surface)
            _renderer = SDL_CreateSoftwareRenderer(_surface);
        if (!_surface || !_renderer) {
            Log::Error(std::string("Could not make a software frame: ") + SDL_GetError());
            return false;
        }
        _painter = std::make_unique<SdlPainter>(_renderer);
    }
    _painter->Draw(list);
    SDL_RenderPresent(_renderer);
    return true;
}

bool SoftwareRasteriser::SavePng(const std::string& path) const {
    if (!_surface)
        return false;
    if (IMG_SavePNG(_surface, path.c_str()) != 0) {
        Log::Error("Could not write the screenshot '" + path + "': " + IMG_GetError());
        return false;
    }
    return true;
}

Color SoftwareRasteriser::PixelAt(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h)
        return Color::Clear();
    // Surface rows run top down while y counts from the bottom: at height 100, y = 0 reads row 99.
    // Rows are stepped by pitch, which may exceed w * 4.
    const int row = _surface->h - 1 - y;
    const auto* p = static_cast<const uint8_t*>(_surface->pixels) + row * _surface->pitch + x * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

glm::ivec2 SoftwareRasteriser::Size() const {
    return _surface ? glm::ivec2(_surface->w, _surface->h) : glm::ivec2(0);
}

} // namespace engine
