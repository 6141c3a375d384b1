/*
 * Runs the end panel as a state machine driven by the time spent in the current state. Show and
 * Hide start half-second fades, and Update moves on to the resting state when a fade is done.
 * SetSelectedCapsula must come before AnimateCapsula, since it records the chosen button, its
 * start position and its light. The capsule animation has no end of its own and runs until another
 * state is set.
 */
#include "games/alien_gates/ui_panel_final.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace quasoid {
namespace {
engine::Handle<engine::ui::Button> ButtonOf(engine::SceneObject& o, const char* name) {
    engine::SceneObject* c = o.Find(name);
    return engine::Handle<engine::ui::Button>(c ? c->GetComponent<engine::ui::Button>() : nullptr);
}
engine::Handle<engine::ui::Image> ImageOf(engine::SceneObject& o, const char* name) {
    engine::SceneObject* c = o.Find(name);
    return engine::Handle<engine::ui::Image>(c ? c->GetComponent<engine::ui::Image>() : nullptr);
}
// Accepts null and components without a group, so callers can pass the result of a handle
// directly.
void SetGroupAlpha(engine::Component* c, float alpha) {
    if (c)
        if (auto* g = c->GetComponent<engine::ui::CanvasGroup>())
            g->alpha = alpha;
}
} // namespace

void UIPanelFinal::Awake() {
    FindButtons();
}

// Handles that are already set are kept, so calling this again is cheap and does not override a
// button assigned beforehand.
void UIPanelFinal::FindButtons() {
    if (!capsulaYellow)
        capsulaYellow = ButtonOf(GetSceneObject(), "btn_yellow");
    if (!capsulaBlue)
        capsulaBlue = ButtonOf(GetSceneObject(), "btn_blue");
}

void UIPanelFinal::SetSelectedCapsula(bool blue) {
    // Repeated here so that a choice also works if Awake has not run yet.
    FindButtons();
    selectedCapsula = blue ? capsulaBlue : capsulaYellow;
    notSelectedCapsula = blue ? capsulaYellow : capsulaBlue;
    engine::ui::Button* b = selectedCapsula.Get();
    if (!b)
        return;
    // The move to the centre is worked out from this position on each frame, so it must be taken
    // before the animation starts.
    if (auto* rt = b->GetComponent<engine::ui::RectTransform>())
        startSelectedPos = glm::vec3(rt->anchoredPosition, 0.f);
    selectedCapsulaImage = ImageOf(b->GetSceneObject(), "layer_caps");
    selectedCapsulaLight = ImageOf(b->GetSceneObject(), "layer_light");
    if (engine::ui::Image* light = selectedCapsulaLight.Get())
        light->GetSceneObject().SetActive(true);
}

void UIPanelFinal::AnimateCapsula(bool) {
    SetState(State::AnimateCapsula);
}

void UIPanelFinal::Show() {
    SetState(State::Showing);
}

void UIPanelFinal::Hide() {
    state = State::Hiding;
    stateTimer = 0.f;
}

// Resets the clock on each change, so the times in Update count from entry into the state.
void UIPanelFinal::SetState(State next) {
    state = next;
    stateTimer = 0.f;
    switch (next) {
    case State::Showing:
        // Activated so that Update can run the fade, with alpha at 0 so the panel does not flash
        // at full strength first.
        GetSceneObject().SetActive(true);
        SetGroupAlpha(this, 0.f);
        break;
    case State::AnimateCapsula:
        // Neither capsule takes a click once the animation runs, so the choice cannot change
        // midway.
        for (auto* b : {capsulaYellow.Get(), capsulaBlue.Get()})
            if (b)
                b->interactable = false;
        break;
    case State::Hide:
        GetSceneObject().SetActive(false);
        break;
    default:
        break;
    }
}

void UIPanelFinal::Update() {
    stateTimer += GetWorld().GetTime().DeltaTime();
    const float t = stateTimer;
    switch (state) {
    case State::Showing: {
        // Half a second from 0 to 1: at 0.25 s alpha is 0.5.
        const float alpha = std::min(2.f * t, 1.f);
        SetGroupAlpha(this, alpha);
        if (alpha >= 1.f)
            SetState(State::Show);
        break;
    }
    case State::AnimateCapsula: {
        const float a = std::max(1.f - 2.f * t, 0.f);
        // The other capsule fades as a group, children included. The chosen one fades just its own
        // image below, so its capsule and light layers stay visible.
        SetGroupAlpha(notSelectedCapsula.Get(), a);
        engine::ui::Button* b = selectedCapsula.Get();
        if (!b)
            break;
        if (auto* own = b->GetComponent<engine::ui::Image>())
            own->color = own->color.WithAlpha(a);
        if (auto* rt = b->GetComponent<engine::ui::RectTransform>()) {
            const glm::vec3 target(0.f, -30.f, 0.f);
            // Moves in a straight line and arrives after 0.5 s. From x = -200 it is at -100 after
            // 0.25 s.
            rt->anchoredPosition = glm::vec2(startSelectedPos + (target - startSelectedPos) * std::min(2.f * t, 1.f));
        }
        // Reaches 1.2 at 0.5 s, together with the move and the fades.
        const float s = std::min(1.f + 0.4f * t, 1.2f);
        b->Node().SetLocalScale({s, s, s});
        if (engine::ui::Image* light = selectedCapsulaLight.Get()) {
            // The turn is added on each frame and swings between 0.45 and 1.95, so the light
            // speeds up and slows down but does not stop.
            light->Node().Rotate({0.f, 0.f, (std::abs(std::sin(2.f * t)) + 0.3f) * 1.5f});
            light->color = light->color.WithAlpha(1.f - a);
        }
        break;
    }
    case State::Hiding: {
        const float alpha = std::max(1.f - 2.f * t, 0.f);
        SetGroupAlpha(this, alpha);
        // The object stays active during the fade, because Update has to run it, and is switched
        // off when alpha reaches 0.
        if (alpha <= 0.f)
            SetState(State::Hide);
        break;
    }
    default:
        break;
    }
}

} // namespace quasoid
