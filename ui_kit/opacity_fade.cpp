/*
 * Reads and animates a canvas group's opacity; the fade's timing comes from a tween that belongs
 * to the owner, not to the group.
 */
#include "ui_kit/opacity_fade.h"

#include "engine/ui/canvas.h"

namespace UI::OpacityFade {

float Alpha(const engine::ui::CanvasGroup* group) {
    return group ? group->alpha : 1.f;
}

engine::Tween Run(engine::Component& owner, engine::ui::CanvasGroup* group, float from, float to, float time,
                  std::function<void()> onDone) {
    // Resolved again on each tween step, so a group destroyed mid-fade is skipped while the timing
    // and onDone still run.
    engine::Handle<engine::ui::CanvasGroup> target;
    if (group) {
        group->alpha = from;
        target = group->HandleAs<engine::ui::CanvasGroup>();
    }
    auto tween = engine::TweenFloat(owner, from, to, time, [target](float a) {
        if (auto* g = target.Get())
            g->alpha = a;
    });
    if (onDone)
        tween.OnComplete(std::move(onDone));
    return tween;
}

} // namespace UI::OpacityFade
