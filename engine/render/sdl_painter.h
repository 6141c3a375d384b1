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
#include "engine/render/frame_ground.h"
#include "engine/render/picture_textures.h"

namespace engine {

class SdlPainter {
public:
    /// The renderer must outlive the painter.
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    /// Clears to the list's clear colour and draws every command in order.
    void Draw(const DrawList& list);
    /// How many times a kept picture was rasterised into a texture, how many of those were then copied out of it, and
    /// how many of the copies went onto a shared page.
    int PictureRasterisations() const { return _pictures.Rasterisations(); }
    int PicturesCopied() const { return _pictures.Settled(); }
    int PicturesPaged() const { return _pictures.Paged(); }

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
    /// Draws the frame's clear colour over the whole frame.
    void Clear();
    /// Draws a picture command as its rasterised picture; false when it must be drawn as triangles.
    bool DrawPicture(const DrawCommand& c);
    /// Whether a triangle command is drawn with blending off: all opaque, and large enough to be worth it.
    bool DrawnUnblended(const std::vector<Vertex>& verts, const DrawCommand& c) const;
    void DrawText(const DrawList& list, const DrawCommand& c);
    SDL_Texture* TextureFor(const class Texture* t);
    void Evict();

    SDL_Renderer* _renderer;
    PictureTextures _pictures{_renderer};
    uint64_t _frame = 0;
    int _width = 0, _height = 0;
    std::unordered_map<uint64_t, TextEntry> _text;
    std::unordered_map<uint64_t, TextureEntry> _textures;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
    bool _batchOpaque = false;
    // Opaque triangles are drawn without blending (on a GL renderer; the software one draws as it always did).
    bool _opaqueUnblended = false;
    SDL_Color _clearColor{};
    FrameGround _ground;
    bool _clipSet = false;
    SDL_Rect _clip{};
};

} // namespace engine
