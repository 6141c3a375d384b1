// Renderer: the base of every component that draws in the world through cameras. A subclass fills Draw(); the
// render service, which lists each renderer while it is active and enabled, calls it once per camera per frame.
#pragma once
#include <cstdint>

#include <glm/mat4x4.hpp>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Renderer;

/// What a renderer draws with during one camera pass. Transient: valid inside Draw only.
struct DrawContext {
    DrawList& list;
    const Camera& camera;
    glm::mat4 view;
    glm::mat4 viewProjection;
    ScreenMap viewportMap; // m is identity: the viewport's scale and offset after the perspective divide

    /// Local space of `model` -> screen pixels.
    ScreenMap MapFor(const glm::mat4& model) const {
        ScreenMap m = viewportMap;
        m.m = viewProjection * model;
        return m;
    }
    /// Forward distance of a world point from the camera (larger is farther).
    float Depth(glm::vec3 world) const { return (view * glm::vec4(world, 1.f)).z; }
    /// The key for this renderer's next command at a depth (far before near within a sorting order).
    SortKey Key(const Renderer& r, float depth);
};

class Renderer : public Component {
public:
    /// Sorting: layer first, then order, then distance (far first), then submission.
    int32_t sortingLayer = 0;
    int32_t sortingOrder = 0;
    /// 0..31; a camera draws the renderer when its cullingMask has this bit.
    uint32_t renderLayer = 0;

    /// Appends this frame's commands (open/close triangle commands or add text). Keep it free of heap
    /// allocation in steady state: reuse member buffers.
    virtual void Draw(DrawContext& context) = 0;

    /// The world-space box this renderer covers, for visibility without drawing. False when it covers nothing.
    /// Default: the object's world position as a point.
    virtual bool WorldBounds(glm::vec3& min, glm::vec3& max) const {
        min = max = Node().Position();
        return true;
    }

private:
    void Enlist() override;
    void Delist() override;
};

inline SortKey DrawContext::Key(const Renderer& r, float depth) {
    return {r.sortingLayer, r.sortingOrder, depth, list.NextSeq()};
}

} // namespace engine
