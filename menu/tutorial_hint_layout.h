// TutorialHintLayout: places the tutorial card beside the element its hint describes, on whichever side has room
// at the screen's current shape, with a pointer toward the element and the dim drawn around it, not over it. It
// drives a full-screen element of the tutorial panel during the layout pass, after the windows have been laid
// out, so a live resize or a list that fills late re-places the hint in the same pass.
#pragma once
#include <array>
#include <functional>

#include <glm/vec2.hpp>

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "tutorial/hint_placement.h"

namespace UI {

class TutorialHintLayout : public engine::Component, public engine::ui::ILayoutDriver {
public:
    /// The element the shown hint describes; null (or an element not on screen) centres the card.
    std::function<engine::ui::RectTransform*()> target;
    /// Children of the driven element, all placed here (in screen pixels turned to its units).
    engine::SceneObject* card = nullptr;
    engine::SceneObject* pointer = nullptr;
    /// The dim: below, above, left and right of the target; the first one covers all when there is none.
    std::array<engine::SceneObject*, 4> shade{};
    /// The pointer's picture for each side of the target the card is on (Below, Above, Right, Left).
    std::array<engine::SpritePtr, 4> pointerSprites{};
    /// The card's size in canvas units; the orientation layout sets it.
    glm::vec2 cardSize{600.f, 270.f};
    static constexpr float kGap = 30.f, kMargin = 16.f, kPointerWidth = 44.f;

    /// The part of `element` on screen: its bounds clipped by every scroll view it lies in. Reads the last pass.
    static engine::ScreenRect VisiblePart(const engine::ui::RectTransform& element);

    /// Adds the component to `object` and makes it drive the object's layout.
    static TutorialHintLayout& AddTo(engine::SceneObject& object);
    void DriveLayout(engine::ui::RectTransform& driven, glm::vec2 parentSize) override;

    /// The last placement in screen pixels.
    const Tutorial::HintPlace& Place() const { return _place; }

private:
    Tutorial::HintPlace _place;
    bool _hasTarget = false;
};

} // namespace UI
