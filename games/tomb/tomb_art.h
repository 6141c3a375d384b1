// The tomb's art is made of parts its animation states pose, one coloured shape to an object in a template's local
// plane: the helpers that place them, the drawing orders and small helpers for the states.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/animator.h"
#include "engine/render/color.h"
#include "engine/render/shape_renderer.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace Sapper::Art {

/// Drawing orders, back to front.
namespace Layer {
constexpr int Back = 0;
constexpr int Lava = 2;
constexpr int Floor = 4;
constexpr int Wall = 6;
constexpr int WallFire = 8;
constexpr int Dust = 9;
constexpr int Trap = 10;
constexpr int Door = 12;
constexpr int TotemLeft = 20;
constexpr int Hero = 30;
constexpr int Coin = 36;
constexpr int TotemRight = 40;
constexpr int Light = 50;
constexpr int Lightning = 60;
} // namespace Layer

using engine::Color;
using ShapeHandle = engine::Handle<engine::ShapeRenderer>;

/// A child `name` at `at` drawing one shape of `size` centred on it.
engine::ShapeRenderer& Shape(engine::SceneObject& parent, const std::string& name, engine::ShapeKind kind, glm::vec2 at,
                             glm::vec2 size, Color color, int order);
/// A filled outline given in the parent's local units.
engine::ShapeRenderer& Poly(engine::SceneObject& parent, const std::string& name, const std::vector<glm::vec2>& points,
                            Color color, int order);
/// A line strip in the parent's local units; `width` in the same units.
engine::ShapeRenderer& Strip(engine::SceneObject& parent, const std::string& name, const std::vector<glm::vec2>& points,
                             float width, Color color, int order);
/// The band between two lines that climb with the corridor (slope 1/2), from x0 to x1, at heights b0 < b1
/// above the line through the origin.
std::vector<glm::vec2> Band(float x0, float x1, float b0, float b1);

/// A state that poses the art with `apply(progress)`.
engine::AnimatorState State(std::string name, float length, bool loop, std::function<void(float)> apply);
/// 0..1 eased in and out.
float Smooth(float p);

} // namespace Sapper::Art
