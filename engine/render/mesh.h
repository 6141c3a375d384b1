// Mesh: a small triangle mesh (positions, triangles, optional per-triangle colours) and builders for the
// primitive solids the games need. Shared and immutable once built.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/color.h"

namespace engine {

struct Mesh {
    std::vector<glm::vec3> positions;
    /// Three indices a triangle, wound so that cross(b - a, c - a) points outward.
    std::vector<uint32_t> triangles;
    /// Empty, or one colour per triangle (multiplied by the renderer's colour).
    std::vector<Color> faceColors;
    /// Centre of the bounding box, for sorting against other renderers.
    glm::vec3 Center() const;
    /// The largest distance of a position from Center(): with it, a sphere that holds the whole mesh.
    float Radius() const;

    static std::shared_ptr<const Mesh> Box(glm::vec3 size);
    static std::shared_ptr<const Mesh> Sphere(float radius, int rings = 10, int segments = 16);
    /// A cylinder (or, with one radius 0, a cone) along +Y, centred on the origin.
    static std::shared_ptr<const Mesh> Frustum(float bottomRadius, float topRadius, float height, int segments = 16);
    /// A flat square in the XZ plane facing +Y.
    static std::shared_ptr<const Mesh> Plane(float width, float depth);
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace engine
