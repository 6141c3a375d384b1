// UIPanelInfo: one short message of the alien-gate HUD: it slides in by 520 units, stays, fades and puts itself
// away 3.5 s after it appeared, to be shown again with the next message. Several may be on screen at once.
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
    /// The message text: head followed by tail.
    void SetMessage(const std::string& head, const std::string& tail = {});
    /// Starts a panel that was put away over from its first frame, before it is activated again.
    void ShowAgain();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

} // namespace quasoid
