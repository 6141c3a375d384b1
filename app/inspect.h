// What the scripted driver reads from objects (text, fill, value, interactable state, the screen point a tap
// goes to) and the tree dump it prints.
#pragma once
#include <optional>
#include <ostream>
#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/world.h"

namespace app {

/// The text shown by the object: an input field's (masked when a password), its own text, or the first text
/// below it (a button's label).
std::optional<std::string> TextOf(engine::SceneObject& object);
/// An image's fill fraction: the object's own image, or the first filled image below it.
std::optional<float> FillOf(engine::SceneObject& object);
/// A slider's value, a toggle's state (1 on, 0 off) or a scroll view's vertical position (1 top, 0 bottom).
std::optional<float> ValueOf(engine::SceneObject& object);
std::optional<bool> InteractableOf(engine::SceneObject& object);
/// Where a tap goes: the centre of a UI element's rectangle, or a scene object's position seen through the main
/// camera. Nothing (with the reason) when neither applies, or when that point is outside the visible area: off the
/// screen, or outside a mask above the element (a list row scrolled out of its viewport).
std::optional<glm::vec2> ScreenPointOf(engine::World& world, engine::SceneObject& object, std::string& why);

/// Prints each object's name and state, indented by depth; an inactive object is printed (marked) but not
/// entered. Null root: every loaded scene.
void Dump(engine::World& world, engine::SceneObject* root, std::ostream& out);

} // namespace app
