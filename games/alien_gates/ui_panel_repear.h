// UIPanelRepear: the repair panel of the alien-gate HUD. It slides up with its button when the guns need a
// repair, then shows the repair's progress in 22 steps, and slides away when the repair is done.
#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class UIPanelRepear : public engine::Component {
public:
    static constexpr int kProgressSteps = 22;
    static constexpr float kSlide = 228.f;

    engine::Handle<engine::ui::Button> repearBtn;
    engine::Handle<engine::ui::Text> captionTxt;
    engine::Handle<engine::SceneObject> progressImg;
    engine::Handle<engine::ui::Image> progressImgFill;
    float timer = 0.f;
    bool show = false;
    glm::vec3 startPos{0.f};

    void Show();
    void Hide();
    void StartRepear();
    void SetRepearTimer(float value);
    /// The panel is on screen or sliding.
    bool IsShown() const { return show; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Place();
    bool _found = false;
};
