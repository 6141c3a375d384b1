// PictureTextures: a painter's textures of kept pictures (see KeptTriangles). A picture whose triangles stayed the
// same for a second frame is rasterised once into a target texture at the pixel size it is drawn at, and then
// drawn as one textured rectangle while only its position changes. A GL renderer then sets up two triangles in
// place of thousands.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/draw_list.h"

namespace engine {

class PictureTextures {
public:
    /// What to do with a picture command this frame.
    enum class Plan { Triangles, Rasterise, Reuse };

    explicit PictureTextures(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    /// Draws the command's picture as a rectangle (rasterising it first when needed); false when the command must
    /// be drawn as triangles instead (a picture new or changed this frame, or a renderer that cannot compose a
    /// rasterised picture exactly). The painter has flushed its own geometry before.
    bool Draw(const DrawCommand& c, int screenHeight, uint64_t frame);
    /// Drops the textures of pictures not drawn for `keep` frames.
    void Evict(uint64_t frame, uint64_t keep);

    /// The decision Draw makes for a picture at a version, remembering it (a counting seam for tests).
    Plan Decide(uint64_t id, uint64_t version);
    /// How many times a picture was rasterised into a texture.
    int Rasterisations() const { return _rasterisations; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t version = 0;
        bool rasterised = false;
        uint64_t lastFrame = 0;
    };
    bool Rasterise(Entry& e, const DrawCommand& c, int x0, int top, int w, int h);

    SDL_Renderer* _renderer;
    std::unordered_map<uint64_t, Entry> _entries;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    int _rasterisations = 0;
    bool _unsupported = false;
};

} // namespace engine
