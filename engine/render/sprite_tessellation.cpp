#include "engine/render/sprite_tessellation.h"

#include <algorithm>

namespace engine {

void SpriteTessellation::Draw(DrawList& list, SortKey key, const ScreenMap& map, const SpritePtr& sprite, glm::vec2 min,
                              glm::vec2 max, Color tint, bool grey, const ScreenRect& view) {
    if (!sprite)
        return;
    if (_sprite != sprite) {
        _sprite = sprite;
        // Room for twice the sprite and growing by doubling, so a renderer that swaps among sprites (frames of a
        // look) settles at once.
        if (sprite->shapes.size() > _extents.capacity())
            _extents.reserve(2 * std::max(sprite->shapes.size(), _extents.capacity()));
        SpriteShapeExtents(*sprite, _extents);
        _kept.Invalidate();
    }
    if (sprite->texture) {
        // The picture under the shapes is one rectangle: drawn as it is, with the shapes after it.
        DrawSpriteCulled(list, key, map, *sprite, _extents, min, max, tint, grey, view);
        return;
    }
    // A lone shape (what a shape renderer draws) out of view costs one test and adds nothing.
    if (sprite->shapes.size() == 1 && !SpriteShapesMayReach(map, *sprite, _extents, min, max, view))
        return;
    const Inputs now{min, max, tint, grey};
    const bool same = now == _inputs;
    _inputs = now;
    list.BeginTriangles(key);
    _kept.Fill(list, map, view, same, [&](const ScreenRect& region) {
        DrawSpriteShapesCulled(list, map, *sprite, _extents, min, max, tint, grey, region);
    });
    list.EndTriangles();
}

} // namespace engine
