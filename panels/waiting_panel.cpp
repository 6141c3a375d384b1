#include "panels/waiting_panel.h"

#include <cmath>

#include "engine/core/guard.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"

namespace Base {
namespace {

// Eight dots fading round a circle: a turning picture that reads as "busy".
engine::SpritePtr SpinnerSprite() {
    static const engine::SpritePtr sprite = [] {
        std::vector<engine::SpriteShape> dots;
        for (int i = 0; i < 8; ++i) {
            const float a = 3.14159265f * 2.f * static_cast<float>(i) / 8.f;
            const glm::vec2 c{0.5f + 0.38f * std::cos(a), 0.5f + 0.38f * std::sin(a)};
            const float r = 0.06f + 0.005f * static_cast<float>(i);
            engine::SpriteShape dot;
            dot.kind = engine::ShapeKind::Ellipse;
            dot.min = c - glm::vec2(r);
            dot.max = c + glm::vec2(r);
            dot.color = engine::Color::White().WithAlpha(0.25f + 0.75f * static_cast<float>(i) / 7.f);
            dots.push_back(dot);
        }
        return engine::MakeSprite("spinner", std::move(dots));
    }();
    return sprite;
}

} // namespace

void WaitingPanel::Awake() {
    // Over everything: the panel draws (and takes the pointer) above every other canvas.
    if (!GetComponent<engine::ui::Canvas>()) {
        auto& canvas = GetSceneObject().AddComponent<engine::ui::Canvas>();
        canvas.overrideSorting = true;
        canvas.sortingOrder = 30000;
    }
}

bool WaitingPanel::IsShow() const {
    return GetSceneObject().ActiveSelf();
}

void WaitingPanel::Show() {
    if (!_spinning) {
        // Restarts from the angle the image has reached, never a second spin on top of the first.
        _spinning = true;
        _spinTime = 0.f;
        _spinAngle = 0.f;
        if (engine::ui::Image* img = ProgressImage.Get())
            _baseAngle = img->Node().LocalEulerAngles().z;
    }
    GetSceneObject().SetActive(true);
}

void WaitingPanel::Hide() {
    GetSceneObject().SetActive(false);
}

void WaitingPanel::Update() {
    if (engine::Expected(!_spinning))
        return;
    // The angle is a function of the time spun: each second is one 180-degree turn with the tween library's
    // default easing, restarted from where the last one ended. Nothing accumulates across shows and hides.
    _spinTime += GetWorld().GetTime().DeltaTime();
    const float whole = std::floor(_spinTime);
    _spinAngle = 180.f * (whole + engine::Evaluate(engine::DefaultEase(), _spinTime - whole));
    ApplyAngle();
}

void WaitingPanel::ApplyAngle() {
    if (engine::ui::Image* img = ProgressImage.Get()) {
        img->Node().SetLocalEulerAngles({0.f, 0.f, std::fmod(_baseAngle + _spinAngle, 360.f)});
    }
}

const engine::TemplatePtr& WaitingPanel::Template() {
    static const engine::TemplatePtr tpl = engine::MakeTemplate("WaitingPanel", [](engine::SceneObject& root) {
        using namespace engine::ui;
        root.AddComponent<RectTransform>().Stretch();
        WaitingPanel& panel = root.AddComponent<WaitingPanel>();
        CreatePanel(root, "Background", engine::Color::Hex(0x000000, 0.55f)); // blocks taps underneath
        Image& spinner = CreateImage(root, "ProgressImage", engine::Color::White(), {120, 120});
        spinner.sprite = SpinnerSprite();
        spinner.raycastTarget = false;
        panel.ProgressImage = spinner.HandleAs<Image>();
        root.SetActive(false);
    });
    return tpl;
}

} // namespace Base
