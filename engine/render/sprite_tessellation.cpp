#include "engine/render/sprite_tessellation.h"

#include <algorithm>

#include "engine/core/guard.h"

namespace engine {

void SpriteTessellation::Draw(DrawList& list, SortKey key, const ScreenMap& map, const SpritePtr& sprite, glm::vec2 min,
                              glm::vec2 max, Color tint, bool grey, const ScreenRect& view) {
    if (engine::Expected(!sprite))
        return;
    if (_sprite != sprite) {
        _sprite = sprite;
        // Room for twice the sprite and growing by doubling, so a renderer that swaps among sprites (frames of a
        // look) settles at once.
        if (sprite->shapes.size() > _extents.capacity()) {
            _extents.reserve(2 * std::max(sprite->shapes.size(), _extents.capacity()));
            _shapeEnds.reserve(_extents.capacity());
        }
        SpriteShapeExtents(*sprite, _extents);
        _kept.Invalidate();
    }
    if (sprite->texture) {
        // The picture under the shapes is one rectangle: drawn as it is, with the shapes after it.
        DrawSpriteCulled(list, key, map, *sprite, _extents, min, max, tint, grey, view);
        return;
    }
    // A lone shape (what a shape renderer draws) out of view costs one test and adds nothing.
    if (engine::Expected(sprite->shapes.size() == 1 && !SpriteShapesMayReach(map, *sprite, _extents, min, max, view)))
        return;
    const Inputs now{min, max, tint, grey};
    bool same = now == _inputs;
    if (!same && now.min == _inputs.min && now.max == _inputs.max)
        same = Retint(*sprite, tint, grey);
    _inputs = now;
    list.BeginTriangles(key);
    _kept.Fill(list, map, view, same, [&](const ScreenRect& region) {
        const size_t first = list.Vertices().size();
        const bool whole =
            DrawSpriteShapesCulled(list, map, *sprite, _extents, min, max, tint, grey, region, &_shapeEnds);
        for (size_t& end : _shapeEnds)
            end -= first;
        return whole;
    });
    list.EndTriangles();
}

bool SpriteTessellation::Retint(const Sprite& sprite, Color tint, bool grey) {
    if (_shapeEnds.size() != sprite.shapes.size())
        return false;
    return _kept.Recolour([&](std::span<Vertex> vertices) {
        size_t v = 0;
        for (size_t i = 0; i < sprite.shapes.size(); ++i) {
            const Color was = SpriteShapeColor(sprite.shapes[i], _inputs.tint, _inputs.grey);
            const Color now = SpriteShapeColor(sprite.shapes[i], tint, grey);
            // A shape of no opacity is not drawn at all: one that appears or vanishes changes the triangles.
            if ((was.a > 0.f) != (now.a > 0.f))
                return false;
            const Color wasRim = was.WithAlpha(0.f), nowRim = now.WithAlpha(0.f);
            for (; v < _shapeEnds[i]; ++v) {
                Color& c = vertices[v].color;
                if (c == was)
                    c = now;
                else if (c == wasRim)
                    c = nowRim;
                else
                    return false; // a hairline fades its colour by its width: built again
            }
        }
        return true;
    });
}

} // namespace engine
