// UIBtnShoot: one trigger button of the alien-gate game. Holding it fires its gun; its children show the heat in
// 48 steps, the overheat label and the broken, disabled and repair looks.
#pragma once
#include "engine/scene/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"

class UIBtnShoot : public engine::Component,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler {
public:
    static constexpr int kWarmSteps = 48;

    engine::Handle<engine::ui::Text> warmText;
    engine::Handle<engine::ui::Image> warmImg;
    engine::Handle<engine::ui::Image> disableImg;
    engine::Handle<engine::ui::Image> brokenImg;
    engine::Handle<engine::ui::Image> repearImg;
    /// Which gun the button fires.
    bool left = true;

    void SetWarmValue(float value);
    float GetCurrentWarmValue() const;
    void ShowWarmText(bool show);
    void ShowBroken(bool value);
    void ShowRepear(bool value);

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

protected:
    void Awake() override;

private:
    float _fill = 0.f;
};
