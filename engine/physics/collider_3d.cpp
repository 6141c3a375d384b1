// Sphere and box colliders: exact ray and point tests in world space through the object's transform.
#include "engine/physics/collider_3d.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world_3d.h"
#include "engine/scene/scene_object.h"

namespace engine {

Collider3D::~Collider3D() {
    if (_service)
        _service->Unregister(*this); // only if it was freed without being disabled first
}

void Collider3D::OnEnable() {
    GetWorld().GetService<PhysicsWorld3D>().Register(*this);
}

void Collider3D::OnDisable() {
    if (_service)
        _service->Unregister(*this);
}

glm::vec3 SphereCollider::WorldCenter() const {
    return Node().TransformPoint(center);
}

float SphereCollider::WorldRadius() const {
    const glm::vec3 s = glm::abs(Node().LossyScale());
    return std::abs(radius) * std::max({s.x, s.y, s.z});
}

std::optional<Collider3D::RayHit> SphereCollider::IntersectRay(glm::vec3 origin, glm::vec3 direction,
                                                               float maxDistance) const {
    const glm::vec3 c = WorldCenter();
    const float r = WorldRadius();
    const glm::vec3 oc = origin - c;
    const float b = glm::dot(oc, direction);
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc <= 0.f)
        return std::nullopt; // starts inside
    const float disc = b * b - cc;
    if (disc < 0.f)
        return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t < 0.f || t > maxDistance)
        return std::nullopt;
    return RayHit{t, glm::normalize(origin + direction * t - c)};
}

bool SphereCollider::ContainsPoint(glm::vec3 p) const {
    const float r = WorldRadius();
    const glm::vec3 d = p - WorldCenter();
    return glm::dot(d, d) <= r * r;
}

namespace {
// World → box space (the box then spans -half..half); false when the object is scaled to nothing.
bool BoxSpace(const Transform& t, glm::vec3 center, glm::mat4& inv) {
    const glm::mat4 m = t.WorldMatrix();
    if (std::abs(glm::determinant(glm::mat3(m))) < 1e-12f)
        return false;
    inv = glm::inverse(m);
    inv[3] -= glm::vec4(center, 0.f);
    return true;
}
} // namespace

std::optional<Collider3D::RayHit> BoxCollider::IntersectRay(glm::vec3 origin, glm::vec3 direction,
                                                            float maxDistance) const {
    glm::mat4 inv;
    if (!BoxSpace(Node(), center, inv))
        return std::nullopt;
    // An affine map keeps the ray parameter, so t found in box space is the world distance along `direction`.
    const glm::vec3 lo = glm::vec3(inv * glm::vec4(origin, 1.f));
    const glm::vec3 ld = glm::mat3(inv) * direction;
    const glm::vec3 half = glm::abs(size) * 0.5f;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(ld[i]) < 1e-12f) {
            if (lo[i] < -half[i] || lo[i] > half[i])
                return std::nullopt;
            continue;
        }
        float t1 = (-half[i] - lo[i]) / ld[i];
        float t2 = (half[i] - lo[i]) / ld[i];
        if (t1 > t2)
            std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar)
            return std::nullopt;
    }
    if (axis < 0 || tNear < 0.f || tNear > maxDistance)
        return std::nullopt; // behind, inside or too far
    glm::vec3 n(0.f);
    n[axis] = ld[axis] > 0.f ? -1.f : 1.f;
    return RayHit{tNear, glm::normalize(glm::transpose(glm::mat3(inv)) * n)};
}

bool BoxCollider::ContainsPoint(glm::vec3 p) const {
    glm::mat4 inv;
    if (!BoxSpace(Node(), center, inv))
        return false;
    const glm::vec3 l = glm::vec3(inv * glm::vec4(p, 1.f));
    const glm::vec3 half = glm::abs(size) * 0.5f;
    return glm::all(glm::lessThanEqual(glm::abs(l), half));
}

} // namespace engine
