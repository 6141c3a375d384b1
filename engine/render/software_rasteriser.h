// SoftwareRasteriser: draws a DrawList into an in-memory SDL surface with SDL's software renderer (no window,
// no SDL_Init), for headless screenshots and pixel tests.
#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlPainter;

class SoftwareRasteriser {
public:
    SoftwareRasteriser();
    ~SoftwareRasteriser();
    SoftwareRasteriser(const SoftwareRasteriser&) = delete;
    SoftwareRasteriser& operator=(const SoftwareRasteriser&) = delete;

    /// Draws the list at its own size; false (and a logged error) when the surface cannot be made.
    bool Rasterise(const DrawList& list);
    /// The last rasterised frame as PNG.
    bool SavePng(const std::string& path) const;
    /// RGBA of a pixel of the last frame; (x, y) from the bottom left, like the draw list.
    Color PixelAt(int x, int y) const;
    glm::ivec2 Size() const;

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlPainter> _painter;
};

} // namespace engine
