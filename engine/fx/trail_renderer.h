// TrailRenderer: a ribbon behind a moving object. Points are dropped where the object has been and fade out
// over `time` seconds of game time; the head always sits on the object.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    /// Seconds a point stays.
    float time = 0.5f;
    /// World units across at the head and at the oldest point.
    float startWidth = 0.2f;
    float endWidth = 0.f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.f);
    /// A new point is dropped once the object has moved this far from the last one.
    float minVertexDistance = 0.05f;
    /// False: no new points; those left fade out as usual.
    bool emitting = true;

    /// Drops every point.
    void Clear() {
        _points.clear();
        _first = 0;
        _hasLastHead = false;
    }
    /// Points in world space, oldest first, excluding the head.
    int PointCount() const { return static_cast<int>(_points.size() - _first); }
    glm::vec3 PointPosition(int index) const { return _points[_first + static_cast<size_t>(index)].position; }
    /// Samples the object's position and ages the points; the effects service calls it after Update.
    void Sample();

    void Draw(DrawContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        glm::vec3 position;
        double born;
    };
    // Live points are _points[_first..]; aged ones are dropped from the front by moving _first and compacted now
    // and then, so a trail that keeps its length reuses its storage instead of allocating every frame.
    std::vector<Point> _points;
    size_t _first = 0;
    glm::vec3 _lastHead{0.f};
    bool _hasLastHead = false;
    std::vector<glm::vec2> _screen;
    std::vector<float> _halfWidth;
    std::vector<Color> _colors;
};

} // namespace engine
