/*
 * Converts between an object's local placement and world values. Reads climb the parent chain:
 * matrices are cached on the way, while rotation and scale are multiplied out afresh. World
 * setters convert through the parent into local values, then call Changed to drop stale matrices.
 * The tree itself belongs to SceneObject, so child and sibling calls go to the owner.
 */
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"

namespace engine {

glm::quat QuatFromEuler(glm::vec3 d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 EulerFromQuat(glm::quat q) {
    // Inverse of Y * X * Z; angles in degrees, each wrapped into [0, 360).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = glm::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 degrees, Y and Z turn about the same axis, so Z is set to 0 and Y
        // carries both: (90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.f);
        if (deg < 0)
            deg += 360.f;
        // A tiny negative angle plus 360 can round to 360 itself, which is outside the range.
        if (deg >= 359.9995f)
            deg = 0.f;
        return deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Transform* Transform::Parent() const {
    SceneObject* p = _owner.Parent();
    return p ? &p->GetTransform() : nullptr;
}

glm::vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuat(_rotation);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    _rotation = QuatFromEuler(degrees);
    Changed();
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.f), _position);
    m *= glm::mat4_cast(_rotation);
    return glm::scale(m, _scale);
}

glm::mat4 Transform::WorldMatrix() const {
    if (!_worldValid) {
        const Transform* p = Parent();
        // The parent's cache is filled first, so a matrix becomes valid only under valid
        // ancestors; Changed relies on this to stop early.
        _world = p ? p->WorldMatrix() * LocalMatrix() : LocalMatrix();
        _worldValid = true;
    }
    return _world;
}

void Transform::Changed() {
    if (engine::Expected(!_worldValid))
        return;
    _worldValid = false;
    for (int i = 0, n = _owner.ChildCount(); i < n; ++i)
        _owner.GetChild(i).GetTransform().Changed();
}

glm::vec3 Transform::Position() const {
    return glm::vec3(WorldMatrix()[3]);
}

void Transform::SetPosition(glm::vec3 world) {
    const Transform* p = Parent();
    _position = p ? p->InverseTransformPoint(world) : world;
    Changed();
}

glm::quat Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? p->Rotation() * _rotation : _rotation;
}

void Transform::SetRotation(glm::quat world) {
    const Transform* p = Parent();
    // World is parent * local, so the parent's inverse goes on the left: parent yaw 90 and world
    // yaw 120 give local yaw 30.
    _rotation = glm::normalize(p ? glm::inverse(p->Rotation()) * world : world);
    Changed();
}

glm::vec3 Transform::EulerAngles() const {
    return EulerFromQuat(Rotation());
}

// A per-axis product that ignores rotation, so it is only approximate for a rotated child under a
// non-uniform scale.
glm::vec3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p ? p->LossyScale() * _scale : _scale;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.f));
}
glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.f));
}
glm::vec3 Transform::TransformDirection(glm::vec3 local) const {
    return Rotation() * local;
}

void Transform::Rotate(glm::vec3 degrees) {
    _rotation = glm::normalize(_rotation * QuatFromEuler(degrees));
    Changed();
}

void Transform::LookAt(glm::vec3 target, glm::vec3 up) {
    const glm::vec3 dir = target - Position();
    // A target at the object's own position gives no direction to normalize, so the rotation
    // stays.
    if (engine::Expected(glm::length(dir) < 1e-6f))
        return;
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Read before Reparent, because afterwards these would be computed through the new parent.
    const glm::vec3 pos = Position();
    const glm::quat rot = Rotation();
    const glm::vec3 scale = LossyScale();
    _owner.Reparent(parent ? &parent->Object() : nullptr);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        const Transform* p = Parent();
        const glm::vec3 ps = p ? p->LossyScale() : glm::vec3(1.f);
        // Divides out the new parent's scale: 6 under a parent of 2 becomes 3. Where the parent's
        // axis is 0, the old world scale is stored undivided.
        _scale = glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                           ps.z != 0 ? scale.z / ps.z : scale.z);
        Changed();
    }
}

int Transform::ChildCount() const {
    return _owner.ChildCount();
}
Transform& Transform::GetChild(int index) const {
    return _owner.GetChild(index).GetTransform();
}
void Transform::SetSiblingIndex(int index) {
    _owner.SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    // An index far above any real sibling count, so the children need not be counted here.
    _owner.SetSiblingIndex(1 << 30);
}

} // namespace engine
