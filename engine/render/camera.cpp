/*
 * Converts between world space, camera space and screen pixels for orthographic and perspective
 * views, and enters cameras in the render service's list. Everything is computed on demand from
 * the object's transform, the public settings and the current screen size, so there is no cached
 * matrix to refresh after a change. The pixel rectangle feeds the aspect ratio, which feeds the
 * projection. The point conversions, rays and visibility tests build on these, so a change to the
 * projection's conventions must be carried through to all of them.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/render_service.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

Camera* Camera::Main() {
    World* w = World::Current();
    if (!w)
        return nullptr;
    RenderService* rs = w->FindService<RenderService>();
    return rs ? rs->MainCamera() : nullptr;
}

void Camera::Enlist() {
    RenderService::Of(GetWorld()).AddCamera(*this);
}
void Camera::Delist() {
    // Looks the service up without requiring it, so that a camera leaving a world with no render
    // service has nothing to do.
    if (auto* rs = GetWorld().FindService<RenderService>())
        rs->RemoveCamera(*this);
}

glm::vec4 Camera::PixelRect() const {
    const glm::ivec2 s = RenderService::Of(GetWorld()).ScreenSize();
    const glm::vec2 size(s);
    // On a 1280 × 720 screen, a viewport of (0.5, 0, 0.5, 1) gives x 640, y 0, width 640, height
    // 720.
    return {viewport.x * size.x, viewport.y * size.y, viewport.z * size.x, viewport.w * size.y};
}

float Camera::Aspect() const {
    const glm::vec4 r = PixelRect();
    return r.w > 0.f ? r.z / r.w : 1.f;
}

glm::mat4 Camera::ViewMatrix() const {
    // Rigid placement only: a scaled camera object does not stretch the view.
    const Transform& t = Node();
    const glm::mat4 world = glm::translate(glm::mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    glm::mat4 p(0.f);
    if (projection == Projection::Orthographic) {
        // Keeps the divisions below finite when the size is zero or negative.
        const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
        p[0][0] = 1.f / (size * aspect);
        p[1][1] = 1.f / size;
        // Depth passes through unscaled; the clip distances play no part in this matrix.
        p[2][2] = 1.f;
        p[3][3] = 1.f;
    } else {
        // At 60 degrees, f = 1 / tan(30°), about 1.73, so a point 0.577 up at distance 1 lands
        // exactly on the top edge.
        const float f = 1.f / std::tan(glm::radians(fieldOfView) * 0.5f);
        p[0][0] = f / aspect;
        p[1][1] = f;
        p[2][2] = 1.f;
        // glm indexes by column first, so this puts z into w. p[3][3] stays 0, leaving w as the
        // distance alone.
        p[2][3] = 1.f; // w = forward distance
    }
    return p;
}

ScreenMap Camera::MapFor(const glm::mat4& model) const {
    const glm::vec4 r = PixelRect();
    ScreenMap m;
    m.m = ProjectionMatrix() * ViewMatrix() * model;
    // Scale and offset take -1..1 to pixels: for a width of 1280 starting at 0, -1 gives -640 +
    // 640 = 0 and 1 gives 1280.
    m.scale = {r.z * 0.5f, r.w * 0.5f};
    m.offset = {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    // In perspective, w is the forward distance and compares directly with the near clip. An
    // orthographic w is 1, so the huge negative limit lies far below it.
    m.nearW = projection == Projection::Perspective ? nearClip : -1e30f;
    return m;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 r = PixelRect();
    const glm::vec4 v = ViewMatrix() * glm::vec4(world, 1.f);
    const glm::vec4 c = ProjectionMatrix() * v;
    // Only a w close to zero is replaced. A negative w is kept, so a point behind a perspective
    // camera comes out mirrored, and callers must check the returned z.
    const float w = std::abs(c.w) > 1e-6f ? c.w : 1e-6f;
    return {r.x + (c.x / w * 0.5f + 0.5f) * r.z, r.y + (c.y / w * 0.5f + 0.5f) * r.w, v.z};
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 r = PixelRect();
    const glm::vec3 s = WorldToScreenPoint(world);
    return {r.z > 0 ? (s.x - r.x) / r.z : 0.f, r.w > 0 ? (s.y - r.y) / r.w : 0.f, s.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const glm::vec4 r = PixelRect();
    // Pixel to -1..1: x = 960 in a 1280-wide viewport gives 0.75 × 2 - 1 = 0.5. An empty viewport
    // falls back to the centre.
    const float nx = r.z > 0 ? (screen.x - r.x) / r.z * 2.f - 1.f : 0.f;
    const float ny = r.w > 0 ? (screen.y - r.y) / r.w * 2.f - 1.f : 0.f;
    const float aspect = Aspect();
    glm::vec3 v;
    if (projection == Projection::Orthographic) {
        v = {nx * orthographicSize * aspect, ny * orthographicSize, screen.z};
    } else {
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        // The visible half-height grows with distance: at 60 degrees and 10 units ahead it is
        // 0.577 × 10 = 5.77.
        v = {nx * t * aspect * screen.z, ny * t * screen.z, screen.z};
    }
    return glm::vec3(glm::inverse(ViewMatrix()) * glm::vec4(v, 1.f));
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    Ray ray;
    const Transform& t = Node();
    // Orthographic rays are parallel and differ in origin, which lies on the near plane under the
    // pixel. Perspective rays share the eye as origin and differ in direction, taken through the
    // pixel's point at distance 1.
    if (projection == Projection::Orthographic) {
        ray.origin = ScreenToWorldPoint({screen, nearClip});
        ray.direction = glm::normalize(t.Rotation() * glm::vec3(0, 0, 1));
    } else {
        ray.origin = t.Position();
        ray.direction = glm::normalize(ScreenToWorldPoint({screen, 1.f}) - ray.origin);
    }
    return ray;
}

bool Camera::IsVisible(glm::vec3 world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    // Depth has to be tested as well, because the mirrored projection of a point behind the eye
    // can fall within 0..1.
    if (projection == Projection::Perspective && (v.z < nearClip || v.z > farClip))
        return false;
    return v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f;
}

bool Camera::SphereInView(glm::vec3 centre, float radius) const {
    // A hair of slack, so rounding never drops a sphere that touches the edge of the view.
    const float r = radius * 1.001f + 1e-4f;
    const glm::mat4 p = ProjectionMatrix();
    if (projection == Projection::Orthographic) {
        // Inverting the projection's scale gives back the view's half-width and half-height, with
        // the size limit and aspect already applied.
        const float halfW = 1.f / p[0][0], halfH = 1.f / p[1][1];
        return std::abs(centre.x) - r <= halfW && std::abs(centre.y) - r <= halfH;
    }
    if (centre.z + r < nearClip)
        return false;
    // Each side is a plane through the eye: x = z * halfW (halfW the half-width at unit distance), whose outward
    // normal (1, 0, -halfW) is scaled to unit length.
    const auto inside = [r](float across, float z, float half) {
        // Multiplies the radius by the normal's length instead of dividing the distance by it.
        // With half = 1, a centre at x = 12, z = 10 is 2 over, so it needs a radius of at least
        // 1.414.
        return (across - z * half) <= r * std::sqrt(1.f + half * half);
    };
    const float halfW = 1.f / p[0][0], halfH = 1.f / p[1][1];
    // Negating the coordinate tests the opposite side with the same plane. A sphere just outside a
    // corner can pass all four tests, which errs towards drawing it.
    return inside(centre.x, centre.z, halfW) && inside(-centre.x, centre.z, halfW) &&
           inside(centre.y, centre.z, halfH) && inside(-centre.y, centre.z, halfH);
}

} // namespace engine
