/*
 * Finds a child's place among the siblings laid out by the same driver, in one pass in child
 * order. Children that are skipped leave no gap in the numbering.
 */
#include "ui_kit/driven_slot.h"

#include "engine/scene/scene_object.h"

namespace UI {

DrivenSlot SlotOf(engine::Component& driver, const engine::ui::RectTransform& driven) {
    DrivenSlot slot;
    engine::SceneObject& self = driver.GetSceneObject();
    for (int i = 0; i < self.ChildCount(); ++i) {
        engine::SceneObject& child = self.GetChild(i);
        auto* rt = child.GetComponent<engine::ui::RectTransform>();
        if (!child.ActiveSelf() || child.IsDestroyed() || !rt || !(rt->drivenBy == driver.GetHandle()))
            continue;
        // The count so far equals the matches ahead of this one.
        if (rt == &driven)
            slot.index = slot.count;
        ++slot.count;
    }
    return slot;
}

} // namespace UI
