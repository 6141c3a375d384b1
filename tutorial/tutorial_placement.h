// Placing a tutorial panel over a screen element: the element's on-screen centre and scaled size, and moving a
// panel there so that it covers the element exactly.
#pragma once
#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"
#include "engine/scene/scene_object.h"

namespace engine::ui {
class RectTransform;
}

namespace Tutorial {

/// A place on the screen in pixels (origin bottom left): the centre of the element and its size.
struct ScreenPlace {
    glm::vec2 position{0.f};
    glm::vec2 size{0.f};
};

/// The element's rectangle size times its overall scale, at the element's position plus its rectangle's centre.
/// Reads the last layout pass; an element never laid out gives an empty place at the origin.
ScreenPlace RectToScreenSpace(const engine::ui::RectTransform& element);
/// The same for a screen rectangle given in pixels.
ScreenPlace RectToScreenSpace(const engine::ScreenRect& rect);
/// Moves `panel` (a UI element) so that its centre is at `place.position` and its size is `place.size`, then
/// activates it. The panel's parent must have been laid out.
void PlaceOver(engine::SceneObject& panel, const ScreenPlace& place);

} // namespace Tutorial
