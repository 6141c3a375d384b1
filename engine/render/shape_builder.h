// Shape tessellation into a DrawList: rectangles, rounded rectangles, ellipses, pie slices, polygons and lines,
// given in an object's local 2D units and mapped to screen pixels by a ScreenMap. Curved and rotated edges get a
// one-pixel faded rim, so shapes look smooth without multisampling.
#pragma once
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/draw_list.h"

namespace engine {

/// Local point -> screen pixels: clip = m * p, then (clip.xy / clip.w) * scale + offset. For UI, m maps
/// straight to pixels (w stays 1); for a camera it is projection * view * model with the viewport in scale/offset.
struct ScreenMap {
    glm::mat4 m{1.f};
    glm::vec2 scale{1.f, 1.f};
    glm::vec2 offset{0.f, 0.f};
    /// Points closer than this (in clip w) count as behind the viewer.
    float nearW = 1e-4f;

    /// False when the point is behind the viewer.
    bool Map(glm::vec3 local, glm::vec2& out) const;
    bool Map(glm::vec2 local, glm::vec2& out) const { return Map(glm::vec3(local, 0.f), out); }
    /// Approximate screen pixels per local unit around a point.
    float PixelsPerUnit(glm::vec2 local) const;
};

namespace shapes {

/// Every call below appends to the triangle command that the caller has opened with BeginTriangles; a shape
/// with any point behind the viewer is skipped. `grey` draws the colours without hue.
void Rect(DrawList& list, const ScreenMap& map, glm::vec2 min, glm::vec2 max, Color color);
/// A rectangle with per-corner colours (bottom-left, bottom-right, top-right, top-left): gradients.
void GradientRect(DrawList& list, const ScreenMap& map, glm::vec2 min, glm::vec2 max, const Color (&corners)[4]);
/// A textured rectangle; uv0 is the texture coordinate at (min.x, max.y) (top left), uv1 at (max.x, min.y).
void TexturedRect(DrawList& list, const ScreenMap& map, glm::vec2 min, glm::vec2 max, Color tint, glm::vec2 uv0,
                  glm::vec2 uv1);
void RoundedRect(DrawList& list, const ScreenMap& map, glm::vec2 min, glm::vec2 max, float radius, Color color);
void Ellipse(DrawList& list, const ScreenMap& map, glm::vec2 center, glm::vec2 radii, Color color);
/// A pie slice from startDeg (0 = +x, counter-clockwise) sweeping sweepDeg (negative: clockwise).
void Pie(DrawList& list, const ScreenMap& map, glm::vec2 center, glm::vec2 radii, float startDeg, float sweepDeg,
         Color color);
/// A ring (annulus) of the given thickness, the whole way round.
void Ring(DrawList& list, const ScreenMap& map, glm::vec2 center, float radius, float thickness, Color color);
/// Any simple polygon (convex or not, either winding).
void Polygon(DrawList& list, const ScreenMap& map, std::span<const glm::vec2> points, Color color);
/// A line strip of constant width in local units, colour blended from start to end along its length.
void Polyline(DrawList& list, const ScreenMap& map, std::span<const glm::vec2> points, float width, Color start,
              Color end, bool closed = false);
/// A 3D line strip in world units (width across the screen), for line and trail renderers.
void Polyline3D(DrawList& list, const ScreenMap& map, std::span<const glm::vec3> points, float width, Color start,
                Color end);
void Line(DrawList& list, const ScreenMap& map, glm::vec2 a, glm::vec2 b, float width, Color color);

/// Screen-space building blocks used by the shapes above and by mesh drawing.
void FillConvexScreen(DrawList& list, std::span<const glm::vec2> screenPoints, Color color, bool smoothEdges);
void TriangleScreen(DrawList& list, glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color);

} // namespace shapes
} // namespace engine
