// SdlPainter: draws a DrawList on an SDL_Renderer (a window's, or a software one on a surface): geometry through
// SDL_RenderGeometry, text as cached SDL2_ttf textures, pixel buffers as streamed textures.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/fonts.h"

#include <SDL.h>

#include "engine/render/draw_list.h"
#include "engine/render/picture_textures.h"

namespace engine {

class SdlPainter {
public:
    /// The renderer must outlive the painter.
    explicit SdlPainter(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    /// Clears to the list's clear colour and draws every command in order.
    void Draw(const DrawList& list);
    /// How many times a kept picture was rasterised into a texture.
    int PictureRasterisations() const { return _pictures.Rasterisations(); }

private:
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastFrame = 0;
        std::string text;
        int pixelSize = 0;
        FontFace face = FontFace::Regular;
    };
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int w = 0, h = 0;
        uint64_t lastFrame = 0;
    };
    void SetClip(const DrawCommand& c, int height);
    void FlushGeometry();
    void DrawText(const DrawList& list, const DrawCommand& c);
    SDL_Texture* TextureFor(const class Texture* t);
    void Evict();

    SDL_Renderer* _renderer;
    PictureTextures _pictures{_renderer};
    uint64_t _frame = 0;
    int _height = 0;
    std::unordered_map<uint64_t, TextEntry> _text;
    std::unordered_map<uint64_t, TextureEntry> _textures;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
    bool _clipSet = false;
    SDL_Rect _clip{};
};

} // namespace engine
