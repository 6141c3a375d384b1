/*
 * Passes the events of the fight on to the parts of the HUD: trigger buttons, damage overlay,
 * repair panel, message panels and end panel. Start notes where the bars rest and hides the end
 * panel; SetStarted then fills in the texts and lets Update slide the bars in over one second.
 * Parts are reached through handles that are checked before use, so a part that is absent is
 * skipped. Message panels are kept in a list and used again once they are inactive.
 */
#include "games/alien_gates/ui.h"

#include <algorithm>

#include "base/localization.h"
#include "engine/core/guard.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/vector_motion.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "games/alien_gates/game.h"
#include "games/alien_gates/player.h"
#include "games/alien_gates/sound_keys.h"
#include "games/alien_gates/ui_btn_shoot.h"
#include "games/alien_gates/ui_damage.h"
#include "games/alien_gates/ui_panel_final.h"
#include "games/alien_gates/ui_panel_info.h"
#include "games/alien_gates/ui_panel_repear.h"

namespace quasoid {
namespace {
engine::ui::RectTransform* RectOf(engine::SceneObject* o) {
    return o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
}
// A missing object or rect gives zero, which is harmless because Update skips the same object when
// it places the bars.
glm::vec3 AnchoredOf(engine::SceneObject* o) {
    auto* rt = RectOf(o);
    return rt ? glm::vec3(rt->anchoredPosition, 0.f) : glm::vec3(0.f);
}
void SetText(const engine::Handle<engine::ui::Text>& h, const std::string& text) {
    if (engine::ui::Text* t = h.Get())
        t->text = text;
}
} // namespace

UIBtnShoot* UI::Button(bool left) const {
    return left ? btnLeft.Get() : btnRight.Get();
}

// The resting positions must be read before the slide begins, since Update works out each place
// from them and not from the current one. The end panel is made inactive here and becomes active
// again through its own Show.
void UI::Start() {
    panelTopPos = AnchoredOf(panelTop.Get());
    panelLeftPos = AnchoredOf(btnLeft ? &btnLeft->GetSceneObject() : nullptr);
    panelRightPos = AnchoredOf(btnRight ? &btnRight->GetSceneObject() : nullptr);
    if (UIPanelFinal* f = panelFinal.Get())
        f->GetSceneObject().SetActive(false);
}

void UI::Update() {
    if (engine::Expected(!started))
        return;
    // Stops at 1, so the slide lasts one second and later frames write the same final place again.
    timer = std::min(timer + GetWorld().GetTime().DeltaTime(), 1.f);
    auto place = [&](engine::SceneObject* o, glm::vec3 from, glm::vec3 delta) {
        if (auto* rt = RectOf(o))
            rt->anchoredPosition = glm::vec2(engine::SlerpPosition(from, from + delta, timer));
    };
    // The bar moves down and the buttons move inwards from their sides. A bar resting at y = 100
    // ends at 100 - 140 = -40, and a left button resting at x = -200 ends at 140.
    place(panelTop.Get(), panelTopPos, {0.f, -kTopSlide, 0.f});
    place(btnLeft ? &btnLeft->GetSceneObject() : nullptr, panelLeftPos, {kButtonSlide, 0.f, 0.f});
    place(btnRight ? &btnRight->GetSceneObject() : nullptr, panelRightPos, {-kButtonSlide, 0.f, 0.f});
}

// Setting started is what releases the slide in Update; until then the bars stay at their resting
// places.
void UI::SetStarted() {
    SetText(repairCaptionText, Base::Localization::Get("repair"));
    SetText(endTitleText, Base::Localization::Get("endNinga1"));
    SetText(endTitle2Text, Base::Localization::Get("endNinga2"));
    SetText(endDescriptionText, Base::Localization::Get("endNinga3"));
    SetText(endDescription2Text, Base::Localization::Get("endNinga4"));
    started = true;
}

void UI::UpdateAliensCountText(int count) {
    SetText(aliensCountText, std::to_string(count) + "/" + std::to_string(Player::ENEMY_GOAL));
}

void UI::UpdateWarmValue(float value, bool left) {
    UIBtnShoot* b = Button(left);
    if (engine::Expected(!b))
        return;
    // The old heat is read before the new one is stored, so the sound plays when the button's
    // value really rises and stays silent while the gun cools or holds its heat.
    const float before = b->GetCurrentWarmValue();
    b->SetWarmValue(value);
    if (b->GetCurrentWarmValue() > before)
        Game::PlaySound(kWarmAddSound.Of(left));
}

void UI::ShowWarmText(bool show, bool left) {
    if (UIBtnShoot* b = Button(left))
        b->ShowWarmText(show);
}

void UI::SetBtnBroken(bool left, bool value) {
    if (UIBtnShoot* b = Button(left))
        b->ShowBroken(value);
}

// The repair covers both guns at once, so both buttons take the repair look until CompleteRepear
// removes it.
void UI::StartRepear() {
    if (UIPanelRepear* p = panelRepear.Get())
        p->StartRepear();
    for (bool left : {true, false})
        if (UIBtnShoot* b = Button(left))
            b->ShowRepear(true);
}

void UI::UpdateRepearTimer(float value) {
    if (UIPanelRepear* p = panelRepear.Get())
        p->SetRepearTimer(value);
}

void UI::ShowRepearPanel() {
    if (UIPanelRepear* p = panelRepear.Get())
        p->Show();
}

void UI::CompleteRepear() {
    for (engine::ParticleSystem* fx : {fxRepearLeft.Get(), fxRepearRight.Get()}) {
        if (fx) {
            // The effect's object is made active before Play, as it may have been inactive until
            // now.
            fx->GetSceneObject().SetActive(true);
            fx->Play();
        }
    }
    if (UIPanelRepear* p = panelRepear.Get())
        p->Hide();
    // This starts the fade of the cracks; they are removed about a third of a second later by the
    // overlay's own Update.
    if (UIDamage* d = panelDamage.Get())
        d->Clear();
    for (bool left : {true, false})
        if (UIBtnShoot* b = Button(left))
            b->ShowRepear(false);
}

void UI::ShowInfoMesage(const std::string& head, const std::string& tail) {
    if (engine::Unexpected(!panelInfo, "the HUD has no info panel template"))
        return;
    // A panel that has gone inactive is taken before a new one is made, so the list grows no
    // longer than the most messages ever shown at once. With two on screen a third call makes a
    // third panel; after one has gone, the next call takes that one.
    engine::SceneObject* panel = engine::FirstInactive(_infoPanels);
    if (panel) {
        panel->GetTransform().SetAsLastSibling(); // the newest message is drawn over older ones
        if (auto* info = panel->GetComponent<UIPanelInfo>())
            info->ShowAgain();
    } else {
        panel = &engine::Instantiate(panelInfo, &GetSceneObject(), engine::Placement::KeepLocal);
        _infoPanels.push_back(panel->GetHandle());
    }
    // Both paths meet here, so a reused panel gets its new text before it is made active and does
    // not show the old message.
    if (auto* info = panel->GetComponent<UIPanelInfo>()) {
        info->SetCaption(Base::Localization::Get("message"));
        info->SetMessage(head, tail);
    }
    panel->SetActive(true);
}

void UI::ShowNewDamage() {
    if (UIDamage* d = panelDamage.Get())
        d->AddImage();
}

void UI::PlayFxDamage(glm::vec2 screenPos) {
    if (UIDamage* d = panelDamage.Get())
        d->PlayFxDamage(screenPos);
}

// The panel animates whichever capsule SetSelectedCapsula chose, so that choice has to be made
// before this call.
void UI::OpenCapsula(bool full) {
    Game::PlaySound(kSelectCapsulaSound);
    if (UIPanelFinal* f = panelFinal.Get())
        f->AnimateCapsula(full);
}

void UI::ShowFinalPanel() {
    if (UIPanelFinal* f = panelFinal.Get())
        f->Show();
    // The fight is over: its cracked glass fades away and a repair offer and its messages go, rather than lie over
    // the capsules.
    if (UIDamage* d = panelDamage.Get())
        d->Clear();
    if (UIPanelRepear* p = panelRepear.Get())
        p->Hide();
    // The panels are switched off but stay in the list, where ShowInfoMesage can find them again.
    for (const auto& h : _infoPanels)
        if (engine::SceneObject* message = h.Get())
            message->SetActive(false);
}

// Starts a half-second fade; the panel's object stays active until that fade ends.
void UI::HideFinalPanel() {
    if (UIPanelFinal* f = panelFinal.Get())
        f->Hide();
}

} // namespace quasoid
