// UI: the air-strike heads-up display: rockets loaded (or the reload word), the score, the health bars over
// damaged targets, and the way to the message panel. Its node is also the parent of aim markers.
#pragma once
#include <functional>
#include <string>

#include "engine/render/color.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"

namespace Exterminator {

class HealthBar;

class UI : public engine::SceneSingleton<UI> {
public:
    static constexpr float ROCKET_COUNT_FONT = 70.f;
    static constexpr float RELOAD_FONT = 28.f;

    /// (189, 4, 20, 255), set when the HUD first becomes active.
    static inline engine::Color rocketCountColor = engine::Color::White();

    // Editor values.
    engine::Handle<engine::SceneObject> healthBars;
    engine::TemplatePtr healthBarTemplate;
    /// Health bars made when the HUD starts and shown again over each damaged enemy.
    static constexpr int kHealthBarCopies = 6;
    engine::Handle<engine::ui::Text> rocketCountText;
    engine::Handle<engine::ui::Text> scoreCountText;
    engine::Handle<engine::ui::Text> scoreTitle;

    static UI* GetInstance() { return Instance(); }

    static void ShowNotification(const std::string& text, int time, std::function<void()> onEnd);

    /// 0 or less: the localised "reload" in white at size 28; otherwise the count at size 70 in dark red.
    void UpdateRocketCounter(int count);
    void UpdateScoreCounter(int score);
    /// A bar from the template at the owner's screen position, under healthBars.
    HealthBar* CreateHealthBar(engine::SceneObject& owner, float initProgress);

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Exterminator
