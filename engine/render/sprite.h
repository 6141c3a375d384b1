// Sprite: a picture drawn from coloured shapes in a unit box (and, optionally, a texture under them), so game
// art needs no image files. Shared, immutable once built; drawn into any rectangle with a tint.
#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/shape_builder.h"
#include "engine/render/texture.h"

namespace engine {

enum class ShapeKind { Rect, RoundedRect, Ellipse, Pie, Ring, Polygon, Line };

/// One shape of a sprite; coordinates are in the sprite's unit box, (0,0) bottom left to (1,1) top right.
struct SpriteShape {
    ShapeKind kind = ShapeKind::Rect;
    glm::vec2 min{0.f, 0.f};
    glm::vec2 max{1.f, 1.f};
    Color color = Color::White();
    /// RoundedRect: corner radius as a fraction of the box's shorter side. Ring: thickness, same units.
    float radius = 0.f;
    /// Pie: start angle and sweep in degrees (0 = +x, counter-clockwise).
    float startDeg = 0.f;
    float sweepDeg = 360.f;
    /// Polygon outline or Line strip, unit-box coordinates.
    std::vector<glm::vec2> points;
    /// Line width as a fraction of the box height.
    float width = 0.05f;
};

struct Sprite {
    std::string name;
    std::vector<SpriteShape> shapes;
    /// Drawn first, stretched over the whole box (optional).
    TexturePtr texture;
    /// Natural width / height, for "preserve aspect" users.
    float aspect = 1.f;
};

using SpritePtr = std::shared_ptr<const Sprite>;

inline SpritePtr MakeSprite(std::string name, std::vector<SpriteShape> shapes, float aspect = 1.f) {
    return std::make_shared<const Sprite>(Sprite{std::move(name), std::move(shapes), nullptr, aspect});
}

/// Draws the sprite into the local rectangle [min, max] with its own commands (keyed from `key`, later
/// submissions get fresh sequence numbers). Colours are multiplied by tint; grey drops their hue.
void DrawSprite(DrawList& list, SortKey key, const ScreenMap& map, const Sprite& sprite, glm::vec2 min, glm::vec2 max,
                Color tint, bool grey);
/// The unit-box rectangle one shape of a sprite covers (outlines and lines by their points, before line width).
struct ShapeExtent {
    glm::vec2 lo{0.f};
    glm::vec2 hi{0.f};
};
/// One extent per shape of the sprite, in order (a sprite is immutable, so its owner computes them once).
void SpriteShapeExtents(const Sprite& sprite, std::vector<ShapeExtent>& out);
/// As DrawSprite, but a shape whose screen box (with its line width and smoothing rim) lies wholly outside `view`
/// is never tessellated; `extents` are SpriteShapeExtents of the sprite (none: nothing is culled). What is drawn
/// inside `view` is the same.
void DrawSpriteCulled(DrawList& list, SortKey key, const ScreenMap& map, const Sprite& sprite,
                      std::span<const ShapeExtent> extents, glm::vec2 min, glm::vec2 max, Color tint, bool grey,
                      const ScreenRect& view);
/// The shapes part of DrawSpriteCulled, into the open triangle command. With `shapeEnds`, records after each shape
/// (drawn or not) how many vertices the list then holds, so a caller can tell which vertices each shape made.
/// Returns whether every shape was drawn.
bool DrawSpriteShapesCulled(DrawList& list, const ScreenMap& map, const Sprite& sprite,
                            std::span<const ShapeExtent> extents, glm::vec2 min, glm::vec2 max, Color tint, bool grey,
                            const ScreenRect& view, std::vector<size_t>* shapeEnds = nullptr);
/// Whether DrawSpriteShapesCulled would draw any of the shapes into `view`: when not, a caller may leave its command
/// out. Costs the same test a shape as drawing them culled.
bool SpriteShapesMayReach(const ScreenMap& map, const Sprite& sprite, std::span<const ShapeExtent> extents,
                          glm::vec2 min, glm::vec2 max, const ScreenRect& view);
/// The colour a shape is drawn in under `tint` (greyed when `grey`): every vertex it makes has this colour, or this
/// colour made transparent on its smoothing rim, or (a hairline) this colour faded.
Color SpriteShapeColor(const SpriteShape& shape, Color tint, bool grey);
/// Draws one shape inside the local rectangle [min, max] into the open triangle command.
void DrawSpriteShape(DrawList& list, const ScreenMap& map, const SpriteShape& shape, glm::vec2 min, glm::vec2 max,
                     Color tint, bool grey);

} // namespace engine
