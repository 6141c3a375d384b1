#include "ui_kit/orientation_layout.h"

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace UI {

OrientationLayout& OrientationLayout::AddTo(engine::SceneObject& object, std::function<void(bool tall)> apply) {
    auto& layout = object.AddComponent<OrientationLayout>();
    layout.apply = std::move(apply);
    if (auto* rt = object.GetComponent<engine::ui::RectTransform>())
        rt->drivenBy = layout.GetHandle();
    return layout;
}

void OrientationLayout::DriveLayout(engine::ui::RectTransform& driven, glm::vec2 parentSize) {
    // The screen's shape decides, not the parent's: a row in a tall list of a wide screen stays wide. The root
    // canvas is placed before anything under it, so its size is this pass's.
    glm::vec2 screen = parentSize;
    for (engine::SceneObject* p = driven.GetSceneObject().Parent(); p; p = p->Parent()) {
        if (auto* rt = p->GetComponent<engine::ui::RectTransform>(); rt && p->GetComponent<engine::ui::Canvas>())
            screen = rt->Size();
    }
    const int tall = screen.y > screen.x ? 1 : 0;
    if (engine::Expected(tall == _tall))
        return;
    _tall = tall;
    if (apply)
        apply(tall == 1);
}

} // namespace UI
