// Camera: a scene component that sees the world along its object's forward (+Z) axis, orthographic or
// perspective, and converts between world, screen pixels (origin bottom left) and rays.
#pragma once
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/color.h"
#include "engine/render/shape_builder.h"
#include "engine/scene/component.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f}; // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class Projection { Orthographic, Perspective };
enum class ClearFlags { SolidColor, Nothing };

class Camera : public Component {
public:
    Projection projection = Projection::Orthographic;
    /// Half the view's height in world units (orthographic).
    float orthographicSize = 5.f;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.f;
    float nearClip = 0.3f;
    float farClip = 1000.f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor = Color::Hex(0x1d2433);
    /// Cameras draw in ascending depth; a later camera draws over an earlier one.
    float depth = 0.f;
    /// Bit i set: draws renderers whose renderLayer is i.
    uint32_t cullingMask = ~0u;
    /// Normalised part of the screen (x, y, width, height), origin bottom left.
    glm::vec4 viewport{0.f, 0.f, 1.f, 1.f};
    /// Candidate for Main(); the enabled candidate with the lowest depth wins.
    bool isMain = true;

    /// The current world's main camera, or null.
    static Camera* Main();

    /// Pixel rectangle of the viewport: x, y, width, height.
    glm::vec4 PixelRect() const;
    float Aspect() const;
    /// World -> camera space (x right, y up, z forward).
    glm::mat4 ViewMatrix() const;
    /// Camera space -> clip space; x and y over w give -1..1 across the viewport, w is the forward distance
    /// (1 for orthographic).
    glm::mat4 ProjectionMatrix() const;
    /// Maps a model's local space to screen pixels through this camera.
    ScreenMap MapFor(const glm::mat4& model) const;

    /// Screen pixels (origin bottom left) and, in z, the distance along the camera's forward axis.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    /// z of the input is the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    /// Viewport coordinates 0..1 and forward distance.
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;
    /// True when the point is in front of the camera and inside the viewport.
    bool IsVisible(glm::vec3 world) const;
    /// False only when a sphere (its centre in camera space) lies wholly outside the viewport's sides or, for a
    /// perspective view, wholly nearer than the near clip: then nothing drawn inside it can reach a pixel. The far
    /// clip is not tested, because drawing does not clip there either.
    bool SphereInView(glm::vec3 centre, float radius) const;

private:
    void Enlist() override;
    void Delist() override;
};

} // namespace engine
