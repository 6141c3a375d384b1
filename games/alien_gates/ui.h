// UI: the alien-gate game's heads-up display: kill counter, trigger buttons with their heat, repair panel, damage
// overlay, info messages and the end panel with the capsules. It slides its bars into view when the fight starts.
#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/fx/particle_system.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"

class UIBtnShoot;
class UIDamage;
class UIPanelRepear;

namespace quasoid {

class UIPanelFinal;

class UI : public engine::SceneSingleton<UI> {
public:
    static constexpr float kTopSlide = 140.f;
    static constexpr float kButtonSlide = 340.f;

    engine::Handle<engine::ui::Text> repairCaptionText, endTitleText, endTitle2Text, endDescriptionText,
        endDescription2Text, aliensCountText;
    engine::Handle<engine::SceneObject> panelTop;
    engine::TemplatePtr panelInfo;
    engine::Handle<UIPanelRepear> panelRepear;
    engine::Handle<UIDamage> panelDamage;
    engine::Handle<UIPanelFinal> panelFinal;
    engine::Handle<UIBtnShoot> btnLeft, btnRight;
    engine::Handle<engine::ParticleSystem> fxRepearLeft, fxRepearRight;
    glm::vec3 panelTopPos{0.f}, panelLeftPos{0.f}, panelRightPos{0.f};
    float timer = 0.f;
    bool started = false;

    void SetStarted();
    void UpdateAliensCountText(int count);
    void UpdateWarmValue(float value, bool left);
    void ShowWarmText(bool show, bool left);
    void SetBtnBroken(bool left, bool value);
    void StartRepear();
    void UpdateRepearTimer(float value);
    void ShowRepearPanel();
    void CompleteRepear();
    /// Slides in a message panel; the message is head followed by tail. Panels that have gone are shown again.
    void ShowInfoMesage(const std::string& head, const std::string& tail = {});
    void ShowNewDamage();
    void PlayFxDamage(glm::vec2 screenPos);
    void OpenCapsula(bool full);
    void ShowFinalPanel();
    void HideFinalPanel();

protected:
    void Start() override;
    void Update() override;

private:
    UIBtnShoot* Button(bool left) const;
    std::vector<engine::Handle<engine::SceneObject>> _infoPanels; // every message panel made, shown or put away
};

} // namespace quasoid
