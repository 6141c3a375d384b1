// Notification: the penalty game's message panel ("ГОЛ!", the server error). It slides down from above the top
// edge, stays a whole number of seconds and slides back; there is no end action. Two messages share the panel.
#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"
#include "engine/ui/text.h"

namespace Penalty {

class Notification : public engine::SceneSingleton<Notification> {
public:
    static constexpr float SLIDE_TIME = 0.6f;

    /// The panel's own object; hidden when the notification is created.
    static inline engine::Handle<engine::SceneObject> panel;
    /// Screen points (pixels, origin bottom left) of the panel's centre: just above the top edge, just under it.
    static inline glm::vec2 hide{0.f};
    static inline glm::vec2 show{0.f};

    /// HUD elements the shown panel stays clear of (the scoreboard, the exit cross): where the panel would cover
    /// one of them, as on an upright phone, it comes down below them instead. Set by the scene builder.
    static inline std::vector<engine::Handle<engine::SceneObject>> keepClear;

    /// The message text (editor value).
    engine::Handle<engine::ui::Text> notificationText;

    static Notification* GetInstance() { return Instance(); }
    /// Slide in, stay `time` whole seconds, slide out and hide. The two points are measured when the hidden panel
    /// is shown. Nothing happens without a panel.
    static void Show(const std::string& text, int time);
    /// The panel's centre as a screen point.
    static glm::vec2 PanelPosition();

protected:
    void Awake() override;

private:
    static void Place(glm::vec2 screenPoint);
};

} // namespace Penalty
