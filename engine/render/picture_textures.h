// PictureTextures: a painter's textures of kept pictures (see KeptTriangles). A picture whose triangles stayed the
// same for a second frame is rasterised once into a target texture at the pixel size it is drawn at (copied onto a
// shared page, or into a plain texture, at the start of the next frame), and then drawn as one textured rectangle while
// only its position changes. A GL renderer then sets up two triangles in place of thousands. A picture with nothing
// beneath it but the frame's clear colour (the background art) is rasterised onto that colour: it is then opaque and
// drawn without blending, the very pixels its triangles give, and a frame it covers needs no clearing.
#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/draw_list.h"
#include "engine/render/picture_pages.h"

namespace engine {

class PictureTextures {
public:
    /// What to do with a picture command this frame.
    enum class Plan { Triangles, Rasterise, Reuse };

    explicit PictureTextures(SDL_Renderer* renderer);
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    /// A picture ready to be drawn as one rectangle.
    struct Shot {
        SDL_Texture* texture = nullptr;
        std::optional<SDL_Rect> src; // the part of `texture` it is in; nothing: all of it
        SDL_Rect dst{};
        bool opaque = false; // every pixel of `dst` is covered: drawn without blending
    };
    /// Where the command's picture lands, in screen pixels from the top left (its bounds moved, in whole pixels).
    static SDL_Rect Destination(const DrawCommand& c, int screenHeight);
    /// Readies the command's picture as a rectangle (rasterising it first when needed); nothing when the command
    /// must be drawn as triangles instead (a picture new or changed this frame, or a renderer that cannot compose
    /// a rasterised picture exactly). `ground` is the opaque colour under the whole destination when nothing else
    /// was drawn there this frame, or nothing. The painter has flushed its own geometry before.
    std::optional<Shot> Ready(const DrawCommand& c, int screenHeight, uint64_t frame,
                              const std::optional<SDL_Color>& ground);
    /// Copies the pictures rasterised in earlier frames into plain textures (onto shared pages where they fit);
    /// called before a frame draws anything.
    void Settle();
    /// Drops the textures of pictures not drawn for `keep` frames.
    void Evict(uint64_t frame, uint64_t keep);

    /// The decision Ready makes for a picture at a version over a ground, remembering it (a counting seam for
    /// tests): a picture rasterised over another ground is rasterised again.
    Plan Decide(uint64_t id, uint64_t version, const std::optional<SDL_Color>& ground = std::nullopt);
    /// How many times a picture was rasterised into a texture, and how many of those were copied out of it (onto a
    /// shared page or into a plain texture).
    int Rasterisations() const { return _rasterisations; }
    int Settled() const { return _settled; }
    /// How many of the copies went onto a shared page.
    int Paged() const { return _paged; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t version = 0;
        bool rasterised = false;
        bool pending = false;            // `texture` is the target rasterised in, not yet copied out of it
        bool paged = false;              // on a shared page, not in `texture`
        std::optional<SDL_Color> ground; // what the texture was rasterised onto; nothing: transparent
        uint64_t lastFrame = 0;
    };
    bool Rasterise(Entry& e, const DrawCommand& c, const std::optional<SDL_Color>& ground);

    SDL_Renderer* _renderer;
    std::unordered_map<uint64_t, Entry> _entries;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<uint64_t> _pending; // pictures rasterised since the last Settle
    std::vector<uint32_t> _pixels;  // one read back
    PicturePages _pages;
    int _rasterisations = 0, _settled = 0, _paged = 0;
    bool _unsupported = false;
};

} // namespace engine
