// SpriteTessellation: a renderer's sprite turned into triangles once and copied into later frames while nothing
// that shapes them changed (the sprite, its box, tint, greying and the mapping to the screen). A mapping that only
// moved across the screen (a panning camera, a scrolling object) reuses them shifted: they are built for a margin
// around the view, and built again once the view leaves it. Static art then costs a copy a frame.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteTessellation {
public:
    /// Draws the sprite into [min, max] as DrawSpriteCulled does, from the kept triangles when they still fit.
    void Draw(DrawList& list, SortKey key, const ScreenMap& map, const SpritePtr& sprite, glm::vec2 min, glm::vec2 max,
              Color tint, bool grey, const ScreenRect& view);
    /// How many times the triangles were built (each build is a miss of the kept ones).
    int Builds() const { return _builds; }

private:
    // What shapes the triangles, the screen position of the box's origin left out.
    struct Inputs {
        const Sprite* sprite = nullptr;
        glm::vec2 min{0.f}, max{0.f};
        Color tint;
        bool grey = false;
        glm::mat4 m{0.f}; // the mapping without its translation when it is affine
        glm::vec2 scale{0.f}, offset{0.f};
        float nearW = 0.f;
        bool operator==(const Inputs& o) const;
    };

    SpritePtr _sprite; // keeps the sprite alive, so its address cannot name another one
    std::vector<ShapeExtent> _extents;
    Inputs _built;
    bool _valid = false;
    bool _affine = false;
    glm::vec2 _origin{0.f}; // where the box's origin was on screen when built
    ScreenRect _reach;      // the screen rectangle the kept triangles cover everything of, as built
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    int _builds = 0;
};

} // namespace engine
