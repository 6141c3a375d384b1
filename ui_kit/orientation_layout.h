// OrientationLayout: re-flows a subtree when the screen turns between wide and tall. It drives its own element
// during the layout pass, so a live resize re-places the children in the very pass that first sees the new
// shape, before any of them is placed or drawn.
#pragma once
#include <functional>

#include <glm/vec2.hpp>

#include "engine/ui/rect_transform.h"

namespace UI {

class OrientationLayout : public engine::Component, public engine::ui::ILayoutDriver {
public:
    /// Called with true when the root canvas is taller than wide, false otherwise; once per change of shape.
    std::function<void(bool tall)> apply;

    /// Adds the component to `object` and makes it drive the object's layout.
    static OrientationLayout& AddTo(engine::SceneObject& object, std::function<void(bool tall)> apply);
    void DriveLayout(engine::ui::RectTransform& driven, glm::vec2 parentSize) override;
    bool Tall() const { return _tall == 1; }

private:
    int _tall = -1;
};

} // namespace UI
