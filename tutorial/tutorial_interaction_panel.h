// TutorialInteractionPanel: covers the element a guided step points at and hands a tap on it to the first
// clickable element underneath, so the player works the real screen through the tutorial's overlay.
#pragma once
#include <functional>

#include "base/base_behaviour.h"
#include "engine/ui/pointer_events.h"

namespace Tutorial {

class TutorialInteractionPanel : public Base::BaseBehaviour, public engine::ui::IPointerClickHandler {
public:
    /// Raised after a tap reached an element underneath; not raised when nothing clickable was there.
    std::function<void()> InteractionStartedAction;

    /// Moves the panel over `target` (a laid-out UI element) and activates it.
    void Set(engine::SceneObject& target);
    void OnPointerClick(engine::ui::PointerEventData& e) override;

    /// Hits skipped before the search: this panel and the overlay it sits on.
    static constexpr size_t kSkippedHits = 2;
};

} // namespace Tutorial
