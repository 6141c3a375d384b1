// MeshRenderer: a small solid drawn flat-shaded by one directional light, skipped whole when its bounding sphere is
// out of view, its back faces culled and its triangles painted far to near (no depth buffer). Meshes sort against other
// renderers by their centre, or, with sortTrianglesWithFrame, each triangle sorts by its own depth among every command
// of its sorting order (the triangles stay one command of faces, split only where something else comes between them).
#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshPtr mesh;
    Color color = Color::White();
    /// Light falling from this direction (world space, towards the light), and the share of unlit brightness.
    glm::vec3 lightDirection{-0.35f, 0.8f, -0.5f};
    float ambient = 0.45f;
    /// One command a triangle, keyed by the triangle's own depth, so meshes that overlap or pass through each
    /// other (and effects between them) draw correctly from any view. Costs a sort key a triangle.
    bool sortTrianglesWithFrame = false;

    void Draw(DrawContext& context) override;

protected:
    /// Sizes the per-frame buffers for the mesh, so that a pooled object shown again (or drawn the first time)
    /// allocates nothing in its frame.
    void OnEnable() override;

private:
    /// Measures the mesh's bounding sphere again when the mesh is another one.
    void MeasureMesh();

    struct Face {
        float depth;
        uint32_t triangle;
        Color color;
    };
    std::vector<glm::vec3> _view;
    std::vector<glm::vec2> _screen;
    enum : uint8_t { kUnmapped, kMapped, kBehind };
    std::vector<uint8_t> _mapped; // per point: whether, and how, it was put on the screen this frame
    std::vector<Face> _faces;
    // The bounding sphere in local space of the mesh it was measured for (held, so its address names no other).
    MeshPtr _measured;
    glm::vec3 _centre{0.f};
    float _radius = 0.f;
};

} // namespace engine
