// ShapeRenderer: one coloured shape in its object's local XY plane (world units), and SpriteRenderer: a shape-built
// sprite drawn into a world-unit box. The simple art of mini-games is made of these.
#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_tessellation.h"

namespace engine {

/// World-space box around a `size` box placed by `pivot` in the transform's local XY plane.
void BoxWorldBounds(const Transform& t, glm::vec2 size, glm::vec2 pivot, glm::vec3& min, glm::vec3& max);

class ShapeRenderer : public Renderer {
public:
    ShapeKind kind = ShapeKind::Rect;
    /// Box size in local units; the box is placed by pivot (0.5, 0.5 = centred on the object).
    glm::vec2 size{1.f, 1.f};
    glm::vec2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    /// As SpriteShape: corner radius / ring thickness (fraction of the shorter side), pie angles, line width.
    float radius = 0.f;
    float startDeg = 0.f;
    float sweepDeg = 360.f;
    float width = 0.05f;
    /// Polygon outline / line strip in unit-box coordinates.
    std::vector<glm::vec2> points;

    void OnEnable() override;
    void Start() override;
    void Draw(DrawContext& context) override;
    bool WorldBounds(glm::vec3& min, glm::vec3& max) const override;

private:
    void SyncShape();

    /// The fields above as a one-shape sprite, brought up to date before each draw, so that its triangles are
    /// kept while neither the shape nor the view changes.
    std::shared_ptr<Sprite> _sprite = OneShapeSprite();
    SpriteTessellation _tessellation;
    static std::shared_ptr<Sprite> OneShapeSprite();
};

class SpriteRenderer : public Renderer {
public:
    SpritePtr sprite;
    /// Box size in local units; without a sprite a plain rectangle of `color` is drawn.
    glm::vec2 size{1.f, 1.f};
    glm::vec2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    bool grey = false;
    /// Large static art: a window's painter rasterises it once and draws it as one rectangle until its sprite, box,
    /// colour or scale changes (a move reuses the picture).
    bool keepAsPicture = false;

    void Draw(DrawContext& context) override;
    bool WorldBounds(glm::vec3& min, glm::vec3& max) const override;

private:
    SpriteTessellation _tessellation;
};

} // namespace engine
