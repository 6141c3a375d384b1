#include "engine/render/sprite_tessellation.h"

namespace engine {
namespace {
bool Affine(const glm::mat4& m) {
    return m[0][3] == 0.f && m[1][3] == 0.f && m[2][3] == 0.f && m[3][3] == 1.f;
}

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}
} // namespace

bool SpriteTessellation::Inputs::operator==(const Inputs& o) const {
    return sprite == o.sprite && min == o.min && max == o.max && tint == o.tint && grey == o.grey && m == o.m &&
           scale == o.scale && offset == o.offset && nearW == o.nearW;
}

void SpriteTessellation::Draw(DrawList& list, SortKey key, const ScreenMap& map, const SpritePtr& sprite, glm::vec2 min,
                              glm::vec2 max, Color tint, bool grey, const ScreenRect& view) {
    if (!sprite)
        return;
    if (_sprite != sprite) {
        _sprite = sprite;
        SpriteShapeExtents(*sprite, _extents);
        _valid = false;
    }
    if (sprite->texture) {
        // The picture under the shapes is one rectangle: drawn as it is, with the shapes after it.
        DrawSpriteCulled(list, key, map, *sprite, _extents, min, max, tint, grey, view);
        return;
    }
    const bool affine = Affine(map.m);
    Inputs now{sprite.get(), min, max, tint, grey, map.m, map.scale, map.offset, map.nearW};
    glm::vec2 origin{0.f};
    if (affine) {
        // Moving across the screen changes only the translation; it is measured as the origin's screen position.
        now.m[3] = glm::vec4(0.f, 0.f, 0.f, 1.f);
        now.offset = glm::vec2(0.f);
        map.Map(glm::vec2(0.f), origin);
    }
    const glm::vec2 shift = origin - _origin;
    const ScreenRect reach{_reach.x0 + shift.x, _reach.y0 + shift.y, _reach.x1 + shift.x, _reach.y1 + shift.y};
    list.BeginTriangles(key);
    if (_valid && now == _built && affine == _affine && Inside(view, reach)) {
        list.AppendTriangles(_vertices, _indices, shift);
    } else {
        ++_builds;
        // An affine mapping keeps a margin of a quarter of the view on every side, so small moves reuse the build.
        ScreenRect built = view;
        if (affine) {
            const float mx = 0.25f * (view.x1 - view.x0), my = 0.25f * (view.y1 - view.y0);
            built = {view.x0 - mx, view.y0 - my, view.x1 + mx, view.y1 + my};
        }
        const size_t firstVertex = list.Vertices().size(), firstIndex = list.Indices().size();
        DrawSpriteShapesCulled(list, map, *sprite, _extents, min, max, tint, grey, built);
        _vertices.assign(list.Vertices().begin() + static_cast<std::ptrdiff_t>(firstVertex), list.Vertices().end());
        _indices.assign(list.Indices().begin() + static_cast<std::ptrdiff_t>(firstIndex), list.Indices().end());
        _built = now;
        _affine = affine;
        _origin = origin;
        _reach = built;
        _valid = true;
    }
    list.EndTriangles();
}

} // namespace engine
