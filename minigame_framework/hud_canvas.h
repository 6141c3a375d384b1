// The HUD canvas every mini-game lays its controls on, the two small helpers they are built with, and the names a
// game's world builder writes with.
#pragma once
#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Base::MiniGames {

/// The "UI" object with its canvas, laid out for 1280x720 and scaled between width and height alike, so a HUD has
/// scale 1 at 1280x720 and at 720x1280. The game adds its controls and its HUD component to it.
engine::SceneObject& BuildHudCanvas(engine::Scene& scene);

/// A flat picture of the HUD that lets taps through to what lies under it.
engine::ui::Image& Flat(engine::SceneObject& parent, const char* name, engine::Color color, glm::vec2 size,
                        engine::ui::ImageShape shape = engine::ui::ImageShape::RoundedRect);

/// The layout of a UI element built by the factory (which always gives it one).
inline engine::ui::RectTransform& Rect(engine::Component& element) {
    return *element.GetComponent<engine::ui::RectTransform>();
}

/// `using namespace Base::MiniGames::WorldBuilding;` in a game's world builder.
namespace WorldBuilding {
using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;
using MiniGames::Flat;
using MiniGames::Rect;
} // namespace WorldBuilding

} // namespace Base::MiniGames
