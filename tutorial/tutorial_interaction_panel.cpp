/*
 * Lays the panel over a target and passes a tap through it. The tap handler casts again at the tap
 * position, skips the front hits and gives the event to the first remaining object that can take
 * it, then raises the action.
 */
#include "tutorial/tutorial_interaction_panel.h"

#include <vector>

#include "base/extensions.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_service.h"
#include "tutorial/tutorial_placement.h"

namespace Tutorial {
namespace {
// Disabled or destroyed components do not count; the first match in component order wins.
engine::ui::IPointerClickHandler* ClickReceiver(engine::SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (c->Enabled() && !c->IsDestroyed()) {
            if (auto* receiver = dynamic_cast<engine::ui::IPointerClickHandler*>(c.get()))
                return receiver;
        }
    }
    return nullptr;
}
} // namespace

void TutorialInteractionPanel::Set(engine::SceneObject& target) {
    // A target without a rectangle gives nothing to cover, so the panel is only activated, where
    // it already is.
    if (auto* rect = target.GetComponent<engine::ui::RectTransform>())
        PlaceOver(GetSceneObject(), RectToScreenSpace(*rect));
    else
        GetSceneObject().SetActive(true);
}

void TutorialInteractionPanel::OnPointerClick(engine::ui::PointerEventData& e) {
    // The hit list is transient: keep handles, since a receiver may change the tree.
    std::vector<engine::Handle<engine::SceneObject>> hits;
    for (const auto& hit : engine::ui::UiService::Of(GetWorld()).Raycast(e.position))
        hits.push_back(hit.object->GetHandle());
    for (size_t i = kSkippedHits; i < hits.size(); ++i) {
        engine::SceneObject* object = hits[i].Get();
        if (!object)
            continue;
        if (auto* receiver = ClickReceiver(*object)) {
            receiver->OnPointerClick(e);
            Base::Extensions::SafeInvoke(InteractionStartedAction);
            return;
        }
    }
}

} // namespace Tutorial
