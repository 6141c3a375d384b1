// Fades of an opacity group, shared by the overlays that fade in and out (help panel, help clouds).
#pragma once
#include <functional>

#include "engine/tween/tween.h"

namespace engine {
class Component;
}
namespace engine::ui {
class CanvasGroup;
}

namespace UI::OpacityFade {

/// The group's opacity; 1 without a group.
float Alpha(const engine::ui::CanvasGroup* group);
/// Tweens the group's opacity from `from` to `to` over `time` seconds, bound to `owner`; then runs `onDone`.
/// A missing group still runs the timing, so callers see the same completion.
engine::Tween Run(engine::Component& owner, engine::ui::CanvasGroup* group, float from, float to, float time,
                  std::function<void()> onDone = nullptr);

} // namespace UI::OpacityFade
