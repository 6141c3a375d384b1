// The "locked" notice that list rows lay over themselves: it fades in, stays a while, fades out. Shared by the
// games rows and the rate rows, which keep the panel, the show time and the running sequence as their own fields.
#pragma once
#include <functional>

#include "engine/tween/tween.h"

namespace engine::ui {
class CanvasGroup;
}

namespace UI::LockedNotice {

/// Fade-in and fade-out time of the notice, seconds.
inline constexpr float kFadeTime = 0.3f;

/// Starts a notice from transparent: the panel becomes active at opacity 0, fades to 1, holds `showTime` seconds,
/// fades to 0, then runs `onDone` (the row's hide). A sequence already running on the panel is left running. The
/// sequence is bound to the panel's object and dies with it.
engine::Sequence Show(engine::ui::CanvasGroup& panel, float showTime, std::function<void()> onDone);

/// Stops `running` without completing it and forgets it; the panel stays active at opacity 0.
void Hide(engine::ui::CanvasGroup* panel, engine::Sequence& running);

} // namespace UI::LockedNotice
