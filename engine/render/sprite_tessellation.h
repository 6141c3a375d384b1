// SpriteTessellation: a renderer's sprite turned into triangles once and copied into later frames while nothing
// that shapes them changed (the sprite, its box and the mapping to the screen; see KeptTriangles). Static art then
// costs a copy a frame, and art that only changes colour (a flash, a fade) a rewrite of the kept colours.
#pragma once
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/kept_triangles.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteTessellation {
public:
    /// Made with room for a small sprite's measures, so a first draw in the middle of a game takes none.
    SpriteTessellation() {
        _extents.reserve(8);
        _shapeEnds.reserve(8);
    }
    /// Draws the sprite into [min, max] as DrawSpriteCulled does, from the kept triangles when they still fit.
    void Draw(DrawList& list, SortKey key, const ScreenMap& map, const SpritePtr& sprite, glm::vec2 min, glm::vec2 max,
              Color tint, bool grey, const ScreenRect& view);
    /// For an owner that changed the shapes of its sprite in place: measures them again at the next Draw.
    void SpriteChanged() { _sprite.reset(); }
    /// Offers the kept triangles to the painter as one picture (see KeptTriangles::KeepAsPicture).
    void KeepAsPicture(bool on) { _kept.KeepAsPicture(on); }
    /// How many times the triangles were built (each build is a miss of the kept ones).
    int Builds() const { return _kept.Builds(); }

private:
    bool Retint(const Sprite& sprite, Color tint, bool grey);

    struct Inputs {
        glm::vec2 min{0.f}, max{0.f};
        Color tint;
        bool grey = false;
        bool operator==(const Inputs& o) const {
            return min == o.min && max == o.max && tint == o.tint && grey == o.grey;
        }
    };

    SpritePtr _sprite; // keeps the sprite alive, so its address cannot name another one
    std::vector<ShapeExtent> _extents;
    std::vector<size_t> _shapeEnds; // where each shape's vertices end among the kept ones, as built
    Inputs _inputs;
    KeptTriangles _kept;
};

} // namespace engine
