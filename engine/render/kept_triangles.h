// KeptTriangles: the triangles one draw call built, kept by the component that drew them and copied into later
// frames while nothing that shaped them changed: the owner's own inputs (its shape, box, colour) and the mapping to
// the screen. A mapping that only moved across the screen (a panning camera, a scrolling element) reuses them
// shifted: they are built for a margin around the view, and built again once the view leaves it, unless nothing was
// left out of them. An owner may also offer them as a picture, which a painter rasterises once and then draws as one
// textured rectangle.
#pragma once
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/kept_triangles_pool.h"
#include "engine/render/shape_builder.h"

namespace engine {

class KeptTriangles {
public:
    /// Fills the open triangle command. Copies the kept triangles when `sameInputs` (the owner's inputs are those
    /// they were built from) and the mapping allows; otherwise calls build(region), which must append the triangles
    /// of everything that reaches `region` (the view, widened for a mapping that may move), and keeps them. A build
    /// may return whether it left nothing out: triangles that are then all within the region are reused however far
    /// they move.
    template <class Build>
    void Fill(DrawList& list, const ScreenMap& map, const ScreenRect& view, bool sameInputs, Build&& build) {
        // Only a command that holds nothing but these triangles can be drawn as their picture.
        const bool alone = _asPicture && list.OpenVertexCount() == 0;
        glm::vec2 shift{0.f};
        if (!(sameInputs && Reuse(list, map, view, shift))) {
            const ScreenRect region = StartBuild(list, map, view);
            bool whole = false;
            if constexpr (std::is_same_v<std::invoke_result_t<Build&, const ScreenRect&>, bool>)
                whole = build(region);
            else
                build(region);
            FinishBuild(list, whole);
        }
        if (alone)
            list.MarkPicture(*this, shift);
    }
    /// Whether Fill offers the triangles as a picture (worth it for large static art, which is then drawn as one
    /// rectangle; art rebuilt every frame gains nothing).
    void KeepAsPicture(bool on) { _asPicture = on; }
    /// Forgets the kept triangles.
    void Invalidate() { _valid = false; }
    /// Lets an owner whose inputs changed only in colour rewrite the kept vertices' colours in place: recolour(span
    /// of the vertices) returns whether it could; if not, the triangles are forgotten and the next Fill builds them.
    /// False as well when nothing is kept.
    template <class F> bool Recolour(F&& recolour) {
        if (!_valid)
            return false;
        _valid = recolour(std::span<Vertex>(_vertices.data(), _vertices.size()));
        ++_version;
        return _valid;
    }
    /// How many times the triangles were built (each build is a miss of the kept ones).
    int Builds() const { return _builds; }

    /// The picture: unique for the process, so a painter's cache never confuses two at one address.
    uint64_t Id() const { return _id; }
    /// Changes whenever the triangles are built again or recoloured.
    uint64_t Version() const { return _version; }
    /// The triangles as built, in screen pixels; indices count from the first vertex.
    const KeptVector<Vertex>& Vertices() const { return _vertices; }
    const KeptVector<uint32_t>& Indices() const { return _indices; }
    /// The part of the screen they must be shown on, as built: their bounds within the region they were built for.
    const ScreenRect& Bounds() const { return _bounds; }

private:
    // The mapping without the screen position of the local origin, when it is affine.
    struct Mapping {
        glm::mat4 m{0.f};
        glm::vec2 scale{0.f}, offset{0.f};
        float nearW = 0.f;
        bool affine = false;
        bool operator==(const Mapping& o) const;
    };
    static Mapping Read(const ScreenMap& map, glm::vec2& origin);
    bool Reuse(DrawList& list, const ScreenMap& map, const ScreenRect& view, glm::vec2& shift) const;
    static uint64_t NextId() {
        static uint64_t next = 1;
        return next++;
    }
    ScreenRect StartBuild(DrawList& list, const ScreenMap& map, const ScreenRect& view);
    void FinishBuild(const DrawList& list, bool whole);

    bool _valid = false;
    Mapping _built;
    glm::vec2 _origin{0.f}; // where the local origin was on screen when built
    ScreenRect _reach;      // the screen rectangle the kept triangles cover everything of, as built
    bool _whole = false;    // they are all there is: any move reuses them
    size_t _firstVertex = 0, _firstIndex = 0;
    KeptVector<Vertex> _vertices;
    KeptVector<uint32_t> _indices;
    int _builds = 0;
    uint64_t _version = 0;
    bool _asPicture = false;
    uint64_t _id = NextId();
    ScreenRect _bounds;
};

/// A view rectangle that holds every screen point: nothing is culled.
inline constexpr ScreenRect kWholePlane{-1e9f, -1e9f, 1e9f, 1e9f};

} // namespace engine
