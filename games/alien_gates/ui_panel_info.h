// UIPanelInfo: one short message of the alien-gate HUD: it slides in by 520 units, stays, fades and removes
// itself 3.5 s after it appeared. Several may be on screen at once.
#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/scene/handle.h"
#include "engine/ui/text.h"

namespace quasoid {

class UIPanelInfo : public engine::Component {
public:
    static constexpr float kSlide = 520.f;

    engine::Handle<engine::ui::Text> txtCaption;
    engine::Handle<engine::ui::Text> txtMessage;
    float timer = 0.f;
    glm::vec3 panelPos{0.f};
    bool hideSound = false;

    void SetCaption(const std::string& str);
    void SetMessage(const std::string& str);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

} // namespace quasoid
