// Notification: the message panel of the air-strike HUD. It slides down from above the top edge, stays a whole
// number of seconds, slides back and then runs its end action. Two messages at once share the one panel.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"
#include "engine/ui/text.h"

namespace Exterminator {

class Notification : public engine::SceneSingleton<Notification> {
public:
    static constexpr float SLIDE_TIME = 0.6f;

    /// The panel (the child "Panel"); hidden when the notification is created.
    static inline engine::Handle<engine::SceneObject> panel;
    /// Anchored positions of the panel's centre against the top edge: just above it, and just under it.
    static inline glm::vec2 hide{0.f};
    static inline glm::vec2 show{0.f};
    /// HUD elements the shown panel stays clear of (the rocket and score panels): where the panel would cover one
    /// of them, as on an upright phone, it comes down below them instead. Set by the scene builder.
    static inline std::vector<engine::Handle<engine::SceneObject>> keepClear;

    /// The message text (editor value).
    engine::Handle<engine::ui::Text> notificationText;

    static Notification* GetInstance() { return Instance(); }
    /// Slide in, stay `time` seconds, slide out, then onEnd (if given). Nothing happens without a panel.
    static void Show(const std::string& text, int time, std::function<void()> onEnd);

protected:
    void Awake() override;
    void Start() override;

private:
    // The end action of a message on its way, kept here so that the slide callbacks carry only its slot number
    // and showing a message allocates nothing once the slots exist.
    struct EndSlot {
        bool busy = false;
        std::function<void()> action;
    };
    static inline std::vector<EndSlot> _endSlots;
    static size_t KeepEndAction(std::function<void()> onEnd);
    static void RunEndAction(size_t slot);
    static void Place(glm::vec2 anchored);
    /// The shown position for the panel's current layout: just under the top edge, or under the HUD it would cover.
    static glm::vec2 ShownPosition();
};

} // namespace Exterminator
