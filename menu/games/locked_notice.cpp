// The notice's fade sequence; the rows own the running sequence and decide when it is hidden.
#include "menu/games/locked_notice.h"

#include "engine/ui/canvas.h"

namespace UI::LockedNotice {
namespace {
// The step looks the group up through a handle each time, so a step that runs after the panel is
// gone writes nothing.
engine::Tween Fade(engine::ui::CanvasGroup& panel, float from, float to) {
    auto group = panel.HandleAs<engine::ui::CanvasGroup>();
    return engine::TweenFloat(panel.GetSceneObject(), from, to, kFadeTime, [group](float alpha) {
        if (auto* g = group.Get())
            g->alpha = alpha;
    });
}
} // namespace

engine::Sequence Show(engine::ui::CanvasGroup& panel, float showTime, std::function<void()> onDone) {
    // Made transparent before it is activated, so that no frame shows the notice at an old
    // opacity.
    panel.alpha = 0.f;
    panel.GetSceneObject().SetActive(true);
    engine::Sequence sequence = engine::MakeSequence(panel.GetSceneObject());
    // The three parts run one after another: with a `showTime` of 2 seconds the notice takes 0.3 +
    // 2 + 0.3 = 2.6 seconds before `onDone`.
    sequence.Append(Fade(panel, 0.f, 1.f)).AppendInterval(showTime).Append(Fade(panel, 1.f, 0.f));
    sequence.OnComplete(std::move(onDone));
    return sequence;
}

// A null panel is accepted: the sequence is still stopped and reset, and only the opacity write is
// skipped.
void Hide(engine::ui::CanvasGroup* panel, engine::Sequence& running) {
    running.Kill(false);
    running = engine::Sequence();
    if (panel)
        panel->alpha = 0.f;
}

} // namespace UI::LockedNotice
