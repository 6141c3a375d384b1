/*
 * Builds primitive solids as indexed triangles and measures the sphere that bounds a mesh. Each
 * builder appends its corners freely, repeating those that neighbouring faces share, then passes
 * the result through Welded, which rewrites the indices and hands the mesh back read-only. Winding
 * is settled when the indices are appended and welding keeps it, which matters because
 * MeshRenderer culls by it. MeshRenderer also measures centre and radius once per mesh pointer, so
 * positions must not change after that.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include <glm/common.hpp>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

// Merges positions that are bit for bit the same (the corners faces share, a cone's tip, a sphere's pole), so that
// drawing transforms each point once; triangles keep their order and their points keep their exact values.
std::shared_ptr<const Mesh> Welded(std::shared_ptr<Mesh> m) {
    using Bits = std::array<uint32_t, 3>;
    const size_t n = m->positions.size();
    std::vector<std::pair<Bits, uint32_t>> keyed(n);
    for (size_t i = 0; i < n; ++i) {
        Bits b;
        std::memcpy(b.data(), &m->positions[i], sizeof b);
        keyed[i] = {b, static_cast<uint32_t>(i)};
    }
    // Equal bits sort by index, so each group starts with its earliest point and the loop below
    // copies that index along the group. For points A, B, A with A's bits sorting first, the order
    // is A0, A2, B1, which gives first = 0, 1, 0 and keeps two points. As bits are compared, 0 and
    // -0 stay separate.
    std::sort(keyed.begin(), keyed.end());
    // Every position points at the first one with its bits; kept ones are numbered in their first order.
    std::vector<uint32_t> first(n);
    for (size_t i = 0; i < n; ++i)
        first[keyed[i].second] =
            i > 0 && keyed[i].first == keyed[i - 1].first ? first[keyed[i - 1].second] : keyed[i].second;
    std::vector<uint32_t> renumber(n);
    std::vector<glm::vec3> kept;
    for (size_t i = 0; i < n; ++i) {
        if (first[i] == i) {
            renumber[i] = static_cast<uint32_t>(kept.size());
            kept.push_back(m->positions[i]);
        }
    }
    // Only entries of renumber whose point was kept are set, so an index must go through first
    // before it is looked up.
    for (uint32_t& t : m->triangles)
        t = renumber[first[t]];
    m->positions = std::move(kept);
    return m;
}

// The corners must follow the face's edge in order: it is split along a to c, and both halves take
// their winding from that order.
void Quad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
} // namespace

glm::vec3 Mesh::Center() const {
    if (positions.empty())
        return glm::vec3(0.f);
    glm::vec3 lo = positions[0], hi = positions[0];
    for (const auto& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return 0.5f * (lo + hi);
}

// Compares squared distances and takes a single root at the end; an empty mesh gives 0.
float Mesh::Radius() const {
    const glm::vec3 c = Center();
    float r2 = 0.f;
    for (const auto& p : positions) {
        const glm::vec3 d = p - c;
        r2 = std::max(r2, d.x * d.x + d.y * d.y + d.z * d.z);
    }
    return std::sqrt(r2);
}

std::shared_ptr<const Mesh> Mesh::Box(glm::vec3 size) {
    auto m = std::make_shared<Mesh>();
    const glm::vec3 h = 0.5f * size;
    // Each face wound so that its normal (cross of its first two edges) points outward.
    Quad(*m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z});     // +z
    Quad(*m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}); // -z
    Quad(*m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z});     // +x
    Quad(*m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}); // -x
    Quad(*m, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z});     // +y
    Quad(*m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}); // -y
    return Welded(std::move(m));
}

std::shared_ptr<const Mesh> Mesh::Sphere(float radius, int rings, int segments) {
    auto m = std::make_shared<Mesh>();
    rings = rings < 3 ? 3 : rings;
    segments = segments < 3 ? 3 : segments;
    for (int r = 0; r <= rings; ++r) {
        const float phi = kPi * static_cast<float>(r) / static_cast<float>(rings); // 0 at the top
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            m->positions.emplace_back(radius * std::sin(phi) * std::cos(theta), radius * std::cos(phi),
                                      radius * std::sin(phi) * std::sin(theta));
        }
    }
    // Each ring stores segments + 1 points, the last at the full turn, so s + 1 needs no wrap.
    // With 16 segments a row is 17, and r = 1, s = 2 gives a = 19, b = 20, c = 36, d = 37.
    const auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            // In the top row a and b both lie at the pole, so this half would have no area; the
            // bottom row drops the other half for the same reason.
            if (r > 0)
                m->triangles.insert(m->triangles.end(), {a, b, c});
            if (r + 1 < static_cast<uint32_t>(rings))
                m->triangles.insert(m->triangles.end(), {b, d, c});
        }
    }
    return Welded(std::move(m));
}

std::shared_ptr<const Mesh> Mesh::Frustum(float bottomRadius, float topRadius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    segments = segments < 3 ? 3 : segments;
    const float y0 = -0.5f * height, y1 = 0.5f * height;
    for (int s = 0; s < segments; ++s) {
        const float t0 = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float t1 = 2.f * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        const glm::vec3 b0{bottomRadius * std::cos(t0), y0, bottomRadius * std::sin(t0)};
        const glm::vec3 b1{bottomRadius * std::cos(t1), y0, bottomRadius * std::sin(t1)};
        const glm::vec3 u0{topRadius * std::cos(t0), y1, topRadius * std::sin(t0)};
        const glm::vec3 u1{topRadius * std::cos(t1), y1, topRadius * std::sin(t1)};
        const auto base = static_cast<uint32_t>(m->positions.size());
        m->positions.insert(m->positions.end(), {b0, b1, u1, u0, {0, y0, 0}, {0, y1, 0}});
        m->triangles.insert(m->triangles.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
        // An end of radius 0 has no cap to close; one triangle of each side quad then has no area.
        if (bottomRadius > 0.f)
            m->triangles.insert(m->triangles.end(), {base + 4, base, base + 1});
        if (topRadius > 0.f)
            m->triangles.insert(m->triangles.end(), {base + 5, base + 2, base + 3});
    }
    return Welded(std::move(m));
}

// Wound for +Y alone, so MeshRenderer culls it when seen from below.
std::shared_ptr<const Mesh> Mesh::Plane(float width, float depth) {
    auto m = std::make_shared<Mesh>();
    const float w = 0.5f * width, d = 0.5f * depth;
    Quad(*m, {-w, 0, d}, {w, 0, d}, {w, 0, -d}, {-w, 0, -d});
    return Welded(std::move(m));
}

} // namespace engine
