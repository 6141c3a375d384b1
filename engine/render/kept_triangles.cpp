#include "engine/render/kept_triangles.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {
namespace {
bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}
} // namespace

bool KeptTriangles::Mapping::operator==(const Mapping& o) const {
    return m == o.m && scale == o.scale && offset == o.offset && nearW == o.nearW && affine == o.affine;
}

KeptTriangles::Mapping KeptTriangles::Read(const ScreenMap& map, glm::vec2& origin) {
    const glm::mat4& m = map.m;
    Mapping now{m, map.scale, map.offset, map.nearW,
                m[0][3] == 0.f && m[1][3] == 0.f && m[2][3] == 0.f && m[3][3] == 1.f};
    origin = glm::vec2(0.f);
    if (now.affine) {
        // Moving across the screen changes only the translation; it is measured as the origin's screen position.
        now.m[3] = glm::vec4(0.f, 0.f, 0.f, 1.f);
        now.offset = glm::vec2(0.f);
        map.Map(glm::vec2(0.f), origin);
    }
    return now;
}

bool KeptTriangles::Reuse(DrawList& list, const ScreenMap& map, const ScreenRect& view, glm::vec2& shift) const {
    if (!_valid)
        return false;
    glm::vec2 origin;
    if (!(Read(map, origin) == _built))
        return false;
    shift = origin - _origin;
    const ScreenRect reach{_reach.x0 + shift.x, _reach.y0 + shift.y, _reach.x1 + shift.x, _reach.y1 + shift.y};
    if (!_whole && !Inside(view, reach))
        return false;
    list.AppendTriangles(_vertices, _indices, shift);
    return true;
}

ScreenRect KeptTriangles::StartBuild(DrawList& list, const ScreenMap& map, const ScreenRect& view) {
    ++_builds;
    ++_version;
    _built = Read(map, _origin);
    // An affine mapping keeps a margin of a quarter of the view on every side, so small moves reuse the build.
    _reach = view;
    if (_built.affine) {
        const float mx = 0.25f * (view.x1 - view.x0), my = 0.25f * (view.y1 - view.y0);
        _reach = {view.x0 - mx, view.y0 - my, view.x1 + mx, view.y1 + my};
    }
    _firstVertex = list.Vertices().size();
    _firstIndex = list.Indices().size();
    return _reach;
}

namespace {
// Copies the tail of `from` into `kept`. Growing doubles the room, as a build that creeps up a little at a time (a
// shape moving into the view) would otherwise take a new block at every step.
template <class T> void KeepTail(KeptVector<T>& kept, const std::vector<T>& from, size_t first) {
    const size_t n = from.size() - first;
    if (n > kept.capacity())
        kept.reserve(std::max(n, 2 * kept.capacity()));
    kept.assign(from.begin() + static_cast<std::ptrdiff_t>(first), from.end());
}
} // namespace

void KeptTriangles::FinishBuild(const DrawList& list, bool whole) {
    KeepTail(_vertices, list.Vertices(), _firstVertex);
    KeepTail(_indices, list.Indices(), _firstIndex);
    _valid = true;
    _whole = false;
    _bounds = {};
    if (!_vertices.empty()) {
        glm::vec2 lo = _vertices.front().position, hi = lo;
        for (const Vertex& v : _vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        const ScreenRect all{lo.x, lo.y, hi.x, hi.y};
        // Art that reaches past the region (the far ends of a long background) is kept only for the region.
        _whole = whole && Inside(all, _reach);
        _bounds = all.Intersect(_reach);
    }
}

} // namespace engine
