/*
 * Runs the end panel as a small state machine: it fades in, waits, opens the chosen capsule, fades
 * out and goes inactive. SetSelectedCapsula has to come before AnimateCapsula, because it stores
 * the button, its start position and its layers, which Update then moves and fades. All motion is
 * worked out from the time since the state began, not added up frame by frame, apart from the
 * turning of the light. The panel does not leave the capsule animation by itself; it stays there
 * until another state is asked for.
 */
#include "games/alien_gates/ui_panel_final.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace quasoid {
namespace {
// A child that is missing, or has no button, gives an empty handle, which callers test before use.
engine::Handle<engine::ui::Button> ButtonOf(engine::SceneObject& o, const char* name) {
    engine::SceneObject* c = o.Find(name);
    return engine::Handle<engine::ui::Button>(c ? c->GetComponent<engine::ui::Button>() : nullptr);
}
engine::Handle<engine::ui::Image> ImageOf(engine::SceneObject& o, const char* name) {
    engine::SceneObject* c = o.Find(name);
    return engine::Handle<engine::ui::Image>(c ? c->GetComponent<engine::ui::Image>() : nullptr);
}
engine::ui::RectTransform* RectOf(engine::SceneObject* o) {
    return o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
}
void SetGroupAlpha(engine::Component* c, float alpha) {
    if (c)
        if (auto* g = c->GetComponent<engine::ui::CanvasGroup>())
            g->alpha = alpha;
}
} // namespace

void UIPanelFinal::Awake() {
    FindButtons();
}

// Fills only the handles that are still empty, so buttons assigned beforehand are kept and
// repeated calls do no harm.
void UIPanelFinal::FindButtons() {
    if (!capsulaYellow)
        capsulaYellow = ButtonOf(GetSceneObject(), "btn_yellow");
    if (!capsulaBlue)
        capsulaBlue = ButtonOf(GetSceneObject(), "btn_blue");
}

void UIPanelFinal::SetSelectedCapsula(bool blue) {
    FindButtons();
    selectedCapsula = blue ? capsulaBlue : capsulaYellow;
    notSelectedCapsula = blue ? capsulaYellow : capsulaBlue;
    engine::ui::Button* b = selectedCapsula.Get();
    if (engine::Expected(!b))
        return;
    // The travel to the middle starts from this place, so it is read while the button still stands
    // where the layout put it.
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

// The timer restarts with each state, so the times in Update count from the moment that state was
// entered.
void UIPanelFinal::SetState(State next) {
    state = next;
    stateTimer = 0.f;
    switch (next) {
    case State::Showing:
        GetSceneObject().SetActive(true);
        // Made transparent at once, so the panel is not seen at full strength before Update begins
        // the fade.
        SetGroupAlpha(this, 0.f);
        break;
    case State::AnimateCapsula:
        // Both buttons are locked, the chosen one too, so a second tap cannot pick again while the
        // capsule opens.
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

void UIPanelFinal::OpenHalves(float t) {
    // Once the capsule has arrived, its top half lifts off and tips back and the prize inside swells out.
    engine::ui::Image* caps = selectedCapsulaImage.Get();
    if (engine::Expected(!caps))
        return;
    // Zero until 0.5 s, when the capsule reaches its place, and 1 from 0.9 s on.
    const float open = std::clamp((t - 0.5f) / 0.4f, 0.f, 1.f);
    // Smooths the start and the end of the movement. At t = 0.7 both open and eased are 0.5, so
    // the top half is 23 to the right, 20 up and tipped by -20 degrees.
    const float eased = open * open * (3.f - 2.f * open);
    if (auto* top = RectOf(caps->GetSceneObject().Find("Top"))) {
        top->anchoredPosition = {kTopClosed.x + 46.f * eased, kTopClosed.y + 40.f * eased};
        top->Node().SetLocalEulerAngles({0.f, 0.f, -40.f * eased});
    }
    if (engine::SceneObject* prize = caps->GetSceneObject().Find("Prize")) {
        // The sine makes the open prize pulse between 0.92 and 1.08 of its size for as long as the
        // state lasts; while the capsule is shut the scale is 0 and the prize is hidden.
        const float s = eased * (1.f + 0.08f * std::sin(6.f * t));
        prize->GetTransform().SetLocalScale({s, s, 1.f});
        if (auto* rt = RectOf(prize))
            rt->anchoredPosition = {-8.f * eased, 48.f * eased};
    }
}

void UIPanelFinal::Update() {
    stateTimer += GetWorld().GetTime().DeltaTime();
    const float t = stateTimer;
    switch (state) {
    case State::Showing: {
        const float alpha = std::min(2.f * t, 1.f);
        SetGroupAlpha(this, alpha);
        // Full opacity is reached after 0.5 s, and the panel then rests in Show, for which Update
        // has no work.
        if (alpha >= 1.f)
            SetState(State::Show);
        break;
    }
    case State::AnimateCapsula: {
        // One value drives three fades over the first half second: the other capsule and the
        // chosen button's own image go out with it, while the light comes up with 1 - a.
        const float a = std::max(1.f - 2.f * t, 0.f);
        SetGroupAlpha(notSelectedCapsula.Get(), a);
        engine::ui::Button* b = selectedCapsula.Get();
        if (!b)
            break;
        if (auto* own = b->GetComponent<engine::ui::Image>())
            own->color = own->color.WithAlpha(a);
        if (auto* rt = b->GetComponent<engine::ui::RectTransform>()) {
            const glm::vec3 target(0.f, -30.f, 0.f);
            // A straight, even move that ends at 0.5 s. From (-200, 0) the capsule is at (-100,
            // -15) after 0.25 s.
            rt->anchoredPosition = glm::vec2(startSelectedPos + (target - startSelectedPos) * std::min(2.f * t, 1.f));
        }
        // Grows from 1 to 1.2 in the same half second and then holds.
        const float s = std::min(1.f + 0.4f * t, 1.2f);
        b->Node().SetLocalScale({s, s, s});
        if (engine::ui::Image* light = selectedCapsulaLight.Get()) {
            light->Node().Rotate({0.f, 0.f, (std::abs(std::sin(2.f * t)) + 0.3f) * 1.5f});
            // A light made of a halo and rays fades as one group; its own disc stays as faint as it was drawn.
            if (auto* group = light->GetComponent<engine::ui::CanvasGroup>())
                group->alpha = 1.f - a;
            else
                light->color = light->color.WithAlpha(1.f - a);
        }
        OpenHalves(t);
        break;
    }
    case State::Hiding: {
        // The fade counts down from full opacity; at 0.25 s the alpha is 0.5, and at 0.5 s the
        // object is made inactive.
        const float alpha = std::max(1.f - 2.f * t, 0.f);
        SetGroupAlpha(this, alpha);
        if (alpha <= 0.f)
            SetState(State::Hide);
        break;
    }
    default:
        break;
    }
}

} // namespace quasoid
