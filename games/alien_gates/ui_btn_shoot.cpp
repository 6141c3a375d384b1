/*
 * Shows one gun's condition on its trigger button and passes presses to the weapon. Awake finds
 * the child images and label by name and hides the overlays; later calls switch them on and off.
 * The broken and repair looks exclude each other and share the disabled image.
 */
#include "ui_btn_shoot.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "games/alien_gates/game.h"
#include "games/alien_gates/weapon.h"

namespace {
// A missing child or component gives an empty handle, which Show and SetWarmValue then skip.
template <class T> engine::Handle<T> ChildOf(engine::SceneObject& o, const char* name) {
    engine::SceneObject* c = o.Find(name);
    return engine::Handle<T>(c ? c->GetComponent<T>() : nullptr);
}
template <class T> void Show(const engine::Handle<T>& h, bool show) {
    if (T* t = h.Get())
        t->GetSceneObject().SetActive(show);
}
} // namespace

void UIBtnShoot::Awake() {
    engine::SceneObject& o = GetSceneObject();
    warmText = ChildOf<engine::ui::Text>(o, "warm_text");
    warmImg = ChildOf<engine::ui::Image>(o, "warm");
    disableImg = ChildOf<engine::ui::Image>(o, "disable");
    brokenImg = ChildOf<engine::ui::Image>(o, "broken");
    repearImg = ChildOf<engine::ui::Image>(o, "repear");
    Show(disableImg, false);
    Show(brokenImg, false);
    Show(repearImg, false);
    Show(warmText, false);
    SetWarmValue(0.f);
}

void UIBtnShoot::SetWarmValue(float value) {
    // Rounds down to a whole step: 0.53 * 48 = 25.44 gives 25/48. The result is stored even
    // without an image, because UI compares it before and after to decide on the tick.
    _fill = std::floor(value * kWarmSteps) / kWarmSteps;
    if (engine::ui::Image* img = warmImg.Get())
        img->fillAmount = _fill;
}

float UIBtnShoot::GetCurrentWarmValue() const {
    return _fill;
}

void UIBtnShoot::ShowWarmText(bool show) {
    Show(warmText, show);
}

// The repair image goes off for either value, so breaking a gun replaces that look.
void UIBtnShoot::ShowBroken(bool value) {
    Show(brokenImg, value);
    Show(disableImg, value);
    Show(repearImg, false);
}

// With false all three images are off, which is how a finished repair also clears the broken look.
void UIBtnShoot::ShowRepear(bool value) {
    Show(brokenImg, false);
    Show(disableImg, value);
    Show(repearImg, value);
}

void UIBtnShoot::OnPointerDown(engine::ui::PointerEventData&) {
    // The weapon is looked up on each press, and one that is inactive in the scene gets no call.
    if (quasoid::Game* g = quasoid::Game::Instance())
        if (quasoid::Weapon* w = g->weapon.Get(); w && w->GetSceneObject().ActiveInHierarchy())
            w->OnShootingBtnDown(left);
}

void UIBtnShoot::OnPointerUp(engine::ui::PointerEventData&) {
    if (quasoid::Game* g = quasoid::Game::Instance())
        if (quasoid::Weapon* w = g->weapon.Get(); w && w->GetSceneObject().ActiveInHierarchy())
            w->OnShootingBtnUp(left);
}
