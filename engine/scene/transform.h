// The placement of a scene object: local position, rotation and scale relative to its parent. The world matrix is
// cached; every change of a local value (or of the parent) marks the subtree dirty, so an unchanged chain of any
// depth costs one matrix read.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}

    SceneObject& Object() const { return _owner; }
    /// Null for a root object.
    Transform* Parent() const;

    glm::vec3 LocalPosition() const { return _position; }
    void SetLocalPosition(glm::vec3 p) {
        _position = p;
        Changed();
    }
    glm::quat LocalRotation() const { return _rotation; }
    void SetLocalRotation(glm::quat q) {
        _rotation = glm::normalize(q);
        Changed();
    }
    /// Degrees, applied Z, then X, then Y (the usual game convention).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return _scale; }
    void SetLocalScale(glm::vec3 s) {
        _scale = s;
        Changed();
    }

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 EulerAngles() const;
    glm::vec3 LossyScale() const;

    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const;
    glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
    glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }
    glm::vec3 Forward() const { return TransformDirection({0, 0, 1}); }

    void Translate(glm::vec3 delta) {
        _position += delta;
        Changed();
    }
    /// Rotates about the object's own axes by Euler degrees.
    void Rotate(glm::vec3 degrees);
    /// Turns the forward axis toward a world point.
    void LookAt(glm::vec3 worldTarget, glm::vec3 up = {0, 1, 0});

    /// Moves the object under a new parent (null: to the root of its scene). With worldPositionStays the world
    /// placement is kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform& GetChild(int index) const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    /// Drops the cached world matrices of this object and everything below it (a local value or the parent
    /// changed). A dirty transform's descendants are all dirty, so the walk stops at the first dirty one.
    void Changed();

private:
    SceneObject& _owner;
    glm::vec3 _position{0.f};
    glm::quat _rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 _scale{1.f};
    mutable glm::mat4 _world{1.f};
    mutable bool _worldValid = false;
};

glm::quat QuatFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuat(glm::quat q);

} // namespace engine
