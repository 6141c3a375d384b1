/*
 * Turns shapes given in local units into screen-space triangles appended to a DrawList. A shape
 * drawn through a ScreenMap is dropped whole if a point of its outline cannot be mapped, so
 * nothing half projected appears. Curves are first cut into straight segments, as many as their
 * size in pixels calls for. Convex fills end in FillConvexScreen and lines in StripScreen, which
 * soften edges with a transparent rim. Outlines travel through two shared static buffers, so calls
 * must stay on one thread, and code still reading a buffer must not call anything that clears it.
 */
#include "engine/render/shape_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/core/guard.h"

namespace engine {

// Projects by m, divides by w, then applies scale and offset. The nearW test comes before the
// division, so with a positive nearW a zero or negative w never reaches it. On false, out is left
// untouched.
bool ScreenMap::Map(glm::vec3 local, glm::vec2& out) const {
    const glm::vec4 c = m * glm::vec4(local, 1.f);
    if (c.w < nearW)
        return false;
    out = glm::vec2(c.x / c.w, c.y / c.w) * scale + offset;
    return true;
}

// Averages the screen lengths of a unit step in x and in y from this point: steps of 2 and 4
// pixels give 3. Returns 0 if a point cannot be mapped, which callers turn into the smallest
// segment count or a line that is not drawn.
float ScreenMap::PixelsPerUnit(glm::vec2 local) const {
    glm::vec2 a, bx, by;
    if (!Map(local, a) || !Map(local + glm::vec2(1, 0), bx) || !Map(local + glm::vec2(0, 1), by))
        return 0.f;
    return 0.5f * (glm::length(bx - a) + glm::length(by - a));
}

namespace shapes {
namespace {

constexpr float kPi = 3.14159265358979f;

// Scratch space reused by every call (the main thread draws), made with room for the longest outline an arc gives
// (a rounded rectangle's four corners of up to 160 segments), so steady frames do not allocate.
template <class T> std::vector<T> Reserved() {
    std::vector<T> v;
    // Four corners of 161 points make 644, which fits. A longer outline from a caller still works,
    // but makes the buffer grow.
    v.reserve(1024);
    return v;
}
// Holds mapped screen points. Every call returns the same vector, emptied, so a second call wipes
// what the first caller had stored.
std::vector<glm::vec2>& Scratch() {
    static std::vector<glm::vec2> v = Reserved<glm::vec2>();
    v.clear();
    return v;
}
// Holds the local outline while Scratch receives its mapped copy; the two must be different
// vectors because MapAll reads one as it writes the other.
std::vector<glm::vec2>& Scratch2() {
    static std::vector<glm::vec2> v = Reserved<glm::vec2>();
    v.clear();
    return v;
}

int SegmentsFor(float radiusPx, float sweepFraction) {
    if (radiusPx <= 0.5f)
        return 3;
    const float tol = 0.25f;
    const float step = 2.f * std::acos(std::max(-1.f, 1.f - tol / radiusPx));
    // The floor on the step keeps a huge radius, whose acos comes out near zero, from causing a
    // division by zero.
    const int full = static_cast<int>(std::ceil(2.f * kPi / std::max(step, 0.01f)));
    // Three is the fewest that still encloses an area, and 160 is the largest count ArcTable
    // holds.
    return std::clamp(static_cast<int>(std::ceil(static_cast<float>(full) * sweepFraction)), 3, 160);
}

// Shoelace sum whose sign gives the winding: (0,0), (1,0), (1,1), (0,1) yields +1 and the reverse
// order -1. The fills use that sign to work with either direction.
float SignedArea(std::span<const glm::vec2> p) {
    float a = 0.f;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const glm::vec2& u = p[i];
        const glm::vec2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

// Stops at the first point that cannot be mapped. By then out already has its full size but only
// some valid entries, so on false the caller must not use it.
bool MapAll(const ScreenMap& map, std::span<const glm::vec2> local, std::vector<glm::vec2>& out) {
    out.resize(local.size());
    for (size_t i = 0; i < local.size(); ++i) {
        if (!map.Map(local[i], out[i]))
            return false;
    }
    return true;
}

// The cosines and sines of an arc's points (segments + 1 of them) for the arcs that are drawn again every frame
// (whole ellipses, a rounded rectangle's corners), worked out once with the very expressions a direct computation
// uses, so what is drawn does not change. Empty for other arcs. The tables live in static storage: a new segment
// count (a disc drawn at a new size) fills its table without touching the heap.
std::span<const glm::vec2> ArcTable(float startDeg, float sweepDeg, int segments) {
    constexpr int kMaxSegments = 160;
    constexpr int kKinds = 5;
    // The table for s segments starts after those for 1 .. s-1, which hold (k + 1) points each.
    constexpr auto offsetOf = [](int s) { return static_cast<size_t>((s - 1) * (s + 2) / 2); };
    // The offsets for 1, 2 and 3 segments are 0, 2 and 5, and the offset for 161 is therefore the
    // total needed for one kind, 13040 points.
    static glm::vec2 points[kKinds][offsetOf(kMaxSegments + 1)];
    static bool filled[kKinds][kMaxSegments + 1];
    int kind = -1;
    if (startDeg == 0.f && sweepDeg == 360.f) {
        kind = 0;
    } else if (sweepDeg == 90.f) {
        // The four starts are those RoundedRect passes for its corners. Exact float comparison
        // works because callers pass these same literals; a near miss is merely computed directly.
        kind = startDeg == -90.f ? 1 : startDeg == 0.f ? 2 : startDeg == 90.f ? 3 : startDeg == 180.f ? 4 : -1;
    }
    if (kind < 0 || segments < 1 || segments > kMaxSegments)
        return {};
    // One point more than there are segments, so that both ends of the arc are in the table.
    const std::span<glm::vec2> table(points[kind] + offsetOf(segments), static_cast<size_t>(segments) + 1);
    if (!filled[kind][segments]) {
        filled[kind][segments] = true;
        const float a0 = startDeg * kPi / 180.f, da = sweepDeg * kPi / 180.f / static_cast<float>(segments);
        for (int i = 0; i <= segments; ++i) {
            const float a = a0 + da * static_cast<float>(i);
            table[static_cast<size_t>(i)] = glm::vec2(std::cos(a), std::sin(a));
        }
    }
    return table;
}

// Adds to out without clearing it, so several arcs can be chained into one outline. Leave
// includeEnd false for a full turn, where the last point would repeat the first.
void AppendEllipsePoints(std::vector<glm::vec2>& out, glm::vec2 c, glm::vec2 r, float startDeg, float sweepDeg,
                         int segments, bool includeEnd) {
    const int last = includeEnd ? segments : segments - 1;
    if (const std::span<const glm::vec2> table = ArcTable(startDeg, sweepDeg, segments); !table.empty()) {
        for (int i = 0; i <= last; ++i)
            out.emplace_back(c.x + r.x * table[static_cast<size_t>(i)].x, c.y + r.y * table[static_cast<size_t>(i)].y);
        return;
    }
    // Must stay the same arithmetic as in ArcTable, or an arc would shift slightly depending on
    // which path computed it.
    const float a0 = startDeg * kPi / 180.f, da = sweepDeg * kPi / 180.f / static_cast<float>(segments);
    for (int i = 0; i <= last; ++i) {
        const float a = a0 + da * static_cast<float>(i);
        out.emplace_back(c.x + r.x * std::cos(a), c.y + r.y * std::sin(a));
    }
}

// The point is inside when it does not lie on different sides of two edges, which holds for either
// winding. A point exactly on an edge counts as inside.
bool PointInTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    auto cross = [](glm::vec2 u, glm::vec2 v, glm::vec2 w) {
        return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
    };
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

} // namespace

void TriangleScreen(DrawList& list, glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color) {
    list.AddSolidTriangle(a, b, c, color);
}

// Needs a convex outline, in either winding, because it is filled as a fan from the first point.
// Fewer than three points, or an area under a thousandth of a square pixel, draws nothing.
void FillConvexScreen(DrawList& list, std::span<const glm::vec2> p, Color color, bool smoothEdges) {
    const size_t n = p.size();
    if (engine::Expected(n < 3))
        return;
    const float area = SignedArea(p);
    if (engine::Expected(std::abs(area) < 1e-3f))
        return;
    // Taken before any vertex is added, so it is the index of the first one and the triangles
    // below count from it.
    const uint32_t base = list.OpenVertexCount();
    if (!smoothEdges) {
        for (const auto& q : p)
            list.AddVertex(q, color);
        for (uint32_t i = 1; i + 1 < n; ++i)
            list.AddTriangle(base, base + i, base + i + 1);
        return;
    }
    // Inner outline at full colour, outer outline one pixel further out and transparent.
    const float orient = area > 0 ? 1.f : -1.f;
    // Keeping the colour and dropping only the alpha lets the edge fade without shifting towards
    // another hue.
    const Color rim = color.WithAlpha(0.f);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
        glm::vec2 e0 = cur - prev, e1 = next - cur;
        const float l0 = glm::length(e0), l1 = glm::length(e1);
        // A repeated point gives an edge of no length, which has no direction; it borrows that of
        // its neighbour.
        e0 = l0 > 1e-6f ? e0 / l0 : e1 / std::max(l1, 1e-6f);
        e1 = l1 > 1e-6f ? e1 / l1 : e0;
        // Multiplying by orient makes both normals point outwards whichever way the outline winds.
        const glm::vec2 n0 = orient * glm::vec2(e0.y, -e0.x), n1 = orient * glm::vec2(e1.y, -e1.x);
        glm::vec2 nrm = n0 + n1;
        const float len = glm::length(nrm);
        nrm = len > 1e-6f ? nrm / len : n0;
        // Dividing by this cosine keeps the rim's width even along both edges: at a right angle
        // the offset is 0.5 / 0.707, about 0.71 pixels, which moves each edge by half a pixel. The
        // lower limit of 0.5 stops sharp corners from shooting out beyond one pixel.
        const float cosHalf = std::max(glm::dot(nrm, n0), 0.5f);
        const glm::vec2 off = nrm * (0.5f / cosHalf);
        list.AddVertex(cur - off, color);
        list.AddVertex(cur + off, rim);
    }
    // Inner points sit at even offsets and rim points at odd ones, so the fan over the solid part
    // steps by two.
    for (uint32_t i = 1; i + 1 < n; ++i)
        list.AddTriangle(base, base + 2 * i, base + 2 * (i + 1));
    // One quad per edge joins the inner outline to the rim; j wraps round to close the last one.
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = static_cast<uint32_t>((i + 1) % n);
        const uint32_t in0 = base + 2 * i, out0 = in0 + 1, in1 = base + 2 * j, out1 = in1 + 1;
        list.AddTriangle(in0, out0, out1);
        list.AddTriangle(in0, out1, in1);
    }
}

void Rect(DrawList& list, const ScreenMap& map, glm::vec2 min, glm::vec2 max, Color color) {
    if (engine::Expected(max.x <= min.x || max.y <= min.y || color.a <= 0.f))
        return;
    auto& s = Scratch();
    // The corners go round the outline in order, so the test below can compare neighbouring edges.
    // Its second half accepts a quarter turn, where local x runs along screen y.
    const glm::vec2 local[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    if (engine::Expected(!MapAll(map, local, s)))
        return;
    // Screen-aligned rectangles keep hard pixel edges; rotated or projected ones get a smooth rim.
    const bool aligned = (std::abs(s[0].y - s[1].y) < 1e-3f && std::abs(s[1].x - s[2].x) < 1e-3f) ||
                         (std::abs(s[0].x - s[1].x) < 1e-3f && std::abs(s[1].y - s[2].y) < 1e-3f);
    FillConvexScreen(list, s, color, !aligned);
}

// The colours follow the order min, (max.x, min.y), max, (min.x, max.y). All four corners are
// mapped before a vertex is added, so a failure leaves the list unchanged.
void GradientRect(DrawList& list, const ScreenMap& map, glm::vec2 min, glm::vec2 max, const Color (&corners)[4]) {
    if (engine::Expected(max.x <= min.x || max.y <= min.y))
        return;
    glm::vec2 s[4];
    const glm::vec2 local[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    for (int i = 0; i < 4; ++i) {
        if (engine::Expected(!map.Map(local[i], s[i])))
            return;
    }
    const uint32_t b = list.AddVertex(s[0], corners[0]);
    list.AddVertex(s[1], corners[1]);
    list.AddVertex(s[2], corners[2]);
    list.AddVertex(s[3], corners[3]);
    list.AddTriangle(b, b + 1, b + 2);
    list.AddTriangle(b, b + 2, b + 3);
}

void TexturedRect(DrawList& list, const ScreenMap& map, glm::vec2 min, glm::vec2 max, Color tint, glm::vec2 uv0,
                  glm::vec2 uv1) {
    if (engine::Expected(max.x <= min.x || max.y <= min.y))
        return;
    glm::vec2 s[4];
    // Top left first, clockwise on screen: SDL 2.26's software renderer turns a two-triangle quad into a blit and
    // gets the texture orientation wrong for other vertex orders.
    const glm::vec2 local[4] = {{min.x, max.y}, max, {max.x, min.y}, min};
    for (int i = 0; i < 4; ++i) {
        if (engine::Expected(!map.Map(local[i], s[i])))
            return;
    }
    // uv0 belongs to the corner (min.x, max.y) and uv1 to (max.x, min.y), so v grows as local y
    // falls.
    const uint32_t b = list.AddVertex(s[0], tint, {uv0.x, uv0.y});
    list.AddVertex(s[1], tint, {uv1.x, uv0.y});
    list.AddVertex(s[2], tint, {uv1.x, uv1.y});
    list.AddVertex(s[3], tint, {uv0.x, uv1.y});
    list.AddTriangle(b, b + 1, b + 2);
    list.AddTriangle(b, b + 2, b + 3);
}

void RoundedRect(DrawList& list, const ScreenMap& map, glm::vec2 min, glm::vec2 max, float radius, Color color) {
    if (engine::Expected(max.x <= min.x || max.y <= min.y || color.a <= 0.f))
        return;
    // Opposite corners may meet but not overlap: a 100 by 20 rectangle asked for radius 15 gets 10
    // and has half-round ends.
    radius = std::min({radius, 0.5f * (max.x - min.x), 0.5f * (max.y - min.y)});
    // Going through Rect lets a screen-aligned box without rounding keep its hard edges.
    if (radius <= 0.f) {
        Rect(list, map, min, max, color);
        return;
    }
    const int seg = SegmentsFor(radius * map.PixelsPerUnit(0.5f * (min + max)), 0.25f);
    auto& local = Scratch2();
    // The arcs must follow one another round the outline, since the straight sides are just the
    // gaps between one arc's end and the next one's start. When the radius is half a side, those
    // two points coincide, and FillConvexScreen copes with the repeat.
    AppendEllipsePoints(local, {max.x - radius, min.y + radius}, {radius, radius}, -90.f, 90.f, seg, true);
    AppendEllipsePoints(local, {max.x - radius, max.y - radius}, {radius, radius}, 0.f, 90.f, seg, true);
    AppendEllipsePoints(local, {min.x + radius, max.y - radius}, {radius, radius}, 90.f, 90.f, seg, true);
    AppendEllipsePoints(local, {min.x + radius, min.y + radius}, {radius, radius}, 180.f, 90.f, seg, true);
    auto& s = Scratch();
    if (engine::Expected(!MapAll(map, local, s)))
        return;
    FillConvexScreen(list, s, color, true);
}

void Ellipse(DrawList& list, const ScreenMap& map, glm::vec2 center, glm::vec2 radii, Color color) {
    if (engine::Expected(radii.x <= 0.f || radii.y <= 0.f || color.a <= 0.f))
        return;
    // The larger radius sets the count, so the longer axis is not left visibly angular.
    const int seg = SegmentsFor(std::max(radii.x, radii.y) * map.PixelsPerUnit(center), 1.f);
    auto& local = Scratch2();
    AppendEllipsePoints(local, center, radii, 0.f, 360.f, seg, false);
    auto& s = Scratch();
    if (engine::Expected(!MapAll(map, local, s)))
        return;
    FillConvexScreen(list, s, color, true);
}

void Pie(DrawList& list, const ScreenMap& map, glm::vec2 center, glm::vec2 radii, float startDeg, float sweepDeg,
         Color color) {
    if (engine::Expected(radii.x <= 0.f || radii.y <= 0.f || color.a <= 0.f || sweepDeg == 0.f))
        return;
    sweepDeg = std::clamp(sweepDeg, -360.f, 360.f);
    // A practically full turn is handed to Ellipse, which gives it a smooth rim and no seam at the
    // centre.
    if (std::abs(sweepDeg) >= 359.99f) {
        Ellipse(list, map, center, radii, color);
        return;
    }
    // The sign of the sweep only sets its direction; the segment count depends on its size.
    const float frac = std::abs(sweepDeg) / 360.f;
    const int seg = SegmentsFor(std::max(radii.x, radii.y) * map.PixelsPerUnit(center), frac);
    auto& local = Scratch2();
    // The centre goes in first because the fan below takes every triangle from the first vertex.
    local.push_back(center);
    AppendEllipsePoints(local, center, radii, startDeg, sweepDeg, seg, true);
    auto& s = Scratch();
    if (engine::Expected(!MapAll(map, local, s)))
        return;
    // A slice over half a turn is not convex: fan from the centre, without the rim.
    const uint32_t base = list.OpenVertexCount();
    for (const auto& q : s)
        list.AddVertex(q, color);
    for (uint32_t i = 1; i + 1 < s.size(); ++i)
        list.AddTriangle(base, base + i, base + i + 1);
}

// The radius is that of the middle of the band: radius 10 with thickness 4 covers 8 to 12. The
// outline stays in Scratch2 while Polyline maps it into Scratch.
void Ring(DrawList& list, const ScreenMap& map, glm::vec2 center, float radius, float thickness, Color color) {
    if (engine::Expected(radius <= 0.f || thickness <= 0.f || color.a <= 0.f))
        return;
    const int seg = SegmentsFor(radius * map.PixelsPerUnit(center), 1.f);
    auto& local = Scratch2();
    AppendEllipsePoints(local, center, {radius, radius}, 0.f, 360.f, seg, false);
    Polyline(list, map, local, thickness, color, color, true);
}

void Polygon(DrawList& list, const ScreenMap& map, std::span<const glm::vec2> points, Color color) {
    if (engine::Expected(points.size() < 3 || color.a <= 0.f))
        return;
    auto& s = Scratch();
    if (engine::Expected(!MapAll(map, points, s)))
        return;
    const float area = SignedArea(s);
    if (engine::Expected(std::abs(area) < 1e-3f))
        return;
    // Ear clipping over an index ring; O(n^2), fine for the hand-made outlines it serves.
    static std::vector<uint32_t> ring = Reserved<uint32_t>();
    ring.clear();
    const uint32_t base = list.OpenVertexCount();
    for (uint32_t i = 0; i < s.size(); ++i) {
        list.AddVertex(s[i], color);
        ring.push_back(i);
    }
    const float orient = area > 0 ? 1.f : -1.f;
    // Caps the number of attempts, 24 for four points, so an outline with no ear to cut, such as
    // one crossing itself, cannot loop forever.
    size_t guard = ring.size() * ring.size() + 8;
    size_t i = 0;
    while (ring.size() > 3 && guard-- > 0) {
        const size_t n = ring.size();
        const uint32_t ia = ring[(i + n - 1) % n], ib = ring[i % n], ic = ring[(i + 1) % n];
        const glm::vec2 a = s[ia], b = s[ib], c = s[ic];
        // Positive after multiplying by orient means the corner bulges outwards. Three points in a
        // line give zero and are not cut.
        const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        bool ear = cross * orient > 0.f;
        // No other remaining corner may lie in the candidate triangle, or cutting it would cover
        // ground outside the outline.
        for (size_t k = 0; ear && k < n; ++k) {
            const uint32_t v = ring[k];
            if (v != ia && v != ib && v != ic && PointInTriangle(s[v], a, b, c))
                ear = false;
        }
        if (ear) {
            list.AddTriangle(base + ia, base + ib, base + ic);
            // Only the ring shrinks; the vertices stay in place, so the indices already used
            // remain valid. i is taken modulo the current ring size, so it needs no reset.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
        } else {
            ++i;
        }
    }
    // Three corners are left when the clipping succeeds or the input was a triangle. If the
    // attempts ran out with more left, the remainder stays unfilled.
    if (ring.size() == 3)
        list.AddTriangle(base + ring[0], base + ring[1], base + ring[2]);
}

namespace {
// A strip along screen points with a per-point half width; colours run from start to end by length.
void StripScreen(DrawList& list, std::span<const glm::vec2> p, float halfWidthPx, Color start, Color end, bool closed) {
    const size_t n = p.size();
    if (engine::Expected(n < 2 || halfWidthPx <= 0.f))
        return;
    float total = 0.f;
    for (size_t i = 0; i + 1 < n; ++i)
        total += glm::length(p[i + 1] - p[i]);
    // Counting the closing segment lets the colour reach its end value just as the strip returns
    // to the first point.
    if (closed)
        total += glm::length(p[0] - p[n - 1]);
    if (engine::Expected(total <= 1e-6f))
        return;
    // Thin lines fade their alpha instead of shrinking below a pixel, so they stay visible and smooth.
    float core = halfWidthPx - 0.5f, alphaScale = 1.f;
    // A half width of 3 gives a solid core of 2.5 and a rim ending at 3.5. A half width of 0.25
    // gives no core and half the alpha, which never drops below a factor of 0.05.
    if (core < 0.f) {
        alphaScale = std::max(halfWidthPx * 2.f, 0.05f);
        core = 0.f;
    }
    const uint32_t base = list.OpenVertexCount();
    float run = 0.f;
    // A closed strip visits its first point twice, because the two visits need different colours:
    // 4 points make 5 cross-sections and 20 vertices.
    const size_t count = closed ? n + 1 : n;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = k % n;
        const glm::vec2 cur = p[i];
        glm::vec2 dPrev{0}, dNext{0};
        // An open strip's end has a neighbour on one side only. The missing direction stays zero,
        // and the end takes the normal of the segment it does have.
        if (closed || i > 0)
            dPrev = cur - p[(i + n - 1) % n];
        if (closed || i + 1 < n)
            dNext = p[(i + 1) % n] - cur;
        if (k > 0)
            run += glm::length(p[i] - p[(k - 1) % n]);
        auto norm = [](glm::vec2 d) {
            const float l = glm::length(d);
            return l > 1e-6f ? glm::vec2(-d.y, d.x) / l : glm::vec2(0);
        };
        glm::vec2 n0 = norm(dPrev), n1 = norm(dNext);
        if (n0 == glm::vec2(0))
            n0 = n1;
        if (n1 == glm::vec2(0))
            n1 = n0;
        glm::vec2 nrm = n0 + n1;
        const float l = glm::length(nrm);
        // Where the line doubles straight back, the two normals cancel out and the incoming one is
        // used.
        nrm = l > 1e-6f ? nrm / l : n0;
        // Widens the section at a bend so the segments keep their width: about 1.41 times at a
        // right angle. The limit of 0.35 holds spikes at sharp bends to about 2.9 times.
        const float miter = 1.f / std::max(glm::dot(nrm, n0), 0.35f);
        Color c = Color::Lerp(start, end, run / total);
        c.a *= alphaScale;
        const Color rim = c.WithAlpha(0.f);
        // Each section is rim, core, core, rim across the line, always in this order, because the
        // triangles below rely on four vertices per section.
        list.AddVertex(cur + nrm * (core + 1.f) * miter, rim);
        list.AddVertex(cur + nrm * core * miter, c);
        list.AddVertex(cur - nrm * core * miter, c);
        list.AddVertex(cur - nrm * (core + 1.f) * miter, rim);
    }
    // Neighbouring sections are joined by three lanes of two triangles: a fading edge, the core,
    // and the other fading edge.
    for (uint32_t k = 0; k + 1 < count; ++k) {
        const uint32_t a = base + 4 * k, b = a + 4;
        for (uint32_t lane = 0; lane < 3; ++lane) {
            list.AddTriangle(a + lane, b + lane, b + lane + 1);
            list.AddTriangle(a + lane, b + lane + 1, a + lane + 1);
        }
    }
}
} // namespace

// The width is in local units and is converted at the first point alone, so under perspective it
// does not taper. The points may lie in Scratch2, as Ring's do, but not in Scratch, which is
// cleared here.
void Polyline(DrawList& list, const ScreenMap& map, std::span<const glm::vec2> points, float width, Color start,
              Color end, bool closed) {
    if (engine::Expected(points.size() < 2 || width <= 0.f))
        return;
    auto& s = Scratch();
    if (engine::Expected(!MapAll(map, points, s)))
        return;
    StripScreen(list, s, 0.5f * width * map.PixelsPerUnit(points[0]), start, end, closed);
}

void Polyline3D(DrawList& list, const ScreenMap& map, std::span<const glm::vec3> points, float width, Color start,
                Color end) {
    if (engine::Expected(points.size() < 2 || width <= 0.f))
        return;
    auto& s = Scratch();
    s.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        if (engine::Expected(!map.Map(points[i], s[i])))
            return;
    }
    // Width is measured at the first point: a world-unit width seen from there.
    glm::vec2 a, b;
    float ppu = 0.f;
    // If a step of one width along y covers 10 pixels, the half width passed on becomes 5. When
    // the step cannot be mapped, ppu stays 0 and StripScreen draws nothing.
    if (map.Map(points[0], a) && map.Map(points[0] + glm::vec3(0, width, 0), b))
        ppu = glm::length(b - a) / width;
    StripScreen(list, s, 0.5f * width * ppu, start, end, false);
}

// Equal end points draw nothing, since StripScreen rejects a line of no length.
void Line(DrawList& list, const ScreenMap& map, glm::vec2 a, glm::vec2 b, float width, Color color) {
    const glm::vec2 pts[2] = {a, b};
    Polyline(list, map, pts, width, color, color, false);
}

} // namespace shapes
} // namespace engine
