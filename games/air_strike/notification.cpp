/*
 * Takes each message through a chain of callbacks: a slide-in task, a deferred wait, a slide-out
 * task, then the end action. Awake finds the panel and Start measures it, so both come before a
 * Show that is to slide properly. The caller's action waits in a slot table while the slot number
 * travels down the chain.
 */
#include "games/air_strike/notification.h"

#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/air_strike/game.h"
#include "games/air_strike/progressive_task.h"

namespace Exterminator {

void Notification::Awake() {
    if (!ClaimInstance())
        return;
    for (EndSlot& e : _endSlots) // messages of a scene that has gone end with it
        e = {};
    _endSlots.reserve(4); // the first messages in play find their slots made
    engine::SceneObject* p = GetSceneObject().Find("Panel");
    if (!p)
        p = &GetSceneObject();
    panel = p->GetHandle();
    if (p != &GetSceneObject())
        p->SetActive(false);
}

void Notification::Start() {
    if (engine::ui::Text* t = notificationText.Get())
        t->text.reserve(128); // the messages shown in play fit without growing it
    engine::SceneObject* p = panel.Get();
    if (!p)
        return;
    float h = 0.f;
    // Half the panel's height puts its centre that far above or below the edge: a height of 80
    // gives hide y = 40 and show y = -40. Without a RectTransform both stay at zero.
    if (auto* rt = p->GetComponent<engine::ui::RectTransform>())
        h = rt->sizeDelta.y * 0.5f;
    hide = {0.f, h};
    show = {0.f, -h};
    Place(hide);
}

void Notification::Place(glm::vec2 anchored) {
    if (engine::SceneObject* p = panel.Get()) {
        if (auto* rt = p->GetComponent<engine::ui::RectTransform>())
            rt->anchoredPosition = anchored;
    }
}

void Notification::Show(const std::string& text, int time, std::function<void()> onEnd) {
    engine::SceneObject* p = panel.Get();
    if (!p) {
        engine::Log::Warning("Notification: no panel in the scene for \"" + text + "\"");
        return;
    }
    p->SetActive(true);
    if (Notification* n = Instance(); n && n->notificationText)
        n->notificationText->text = text;
    const float stay = static_cast<float>(time);
    // The slot is taken before the slide starts and stays busy to the end of the chain, so its
    // number holds even if the list grows meanwhile.
    const size_t slot = KeepEndAction(std::move(onEnd));
    ProgressiveTask::Execute([](float t) { Place(glm::mix(hide, show, t)); }, SLIDE_TIME,
                             [stay, slot] {
                                 Game::Defer(
                                     [slot] {
                                         ProgressiveTask::Execute([](float t) { Place(glm::mix(show, hide, t)); },
                                                                  SLIDE_TIME,
                                                                  [slot] {
                                                                      if (engine::SceneObject* q = panel.Get())
                                                                          q->SetActive(false);
                                                                      // Runs after the panel is hidden, so an action that
                                                                      // shows the next message leaves the panel visible.
                                                                      RunEndAction(slot);
                                                                  });
                                     },
                                     stay);
                             });
}

// Takes the first free slot, even for an empty action, and grows the list only when none is free.
// With slots 0 and 2 busy out of three, the result is 1.
size_t Notification::KeepEndAction(std::function<void()> onEnd) {
    for (size_t i = 0; i < _endSlots.size(); ++i) {
        if (!_endSlots[i].busy) {
            _endSlots[i].busy = true;
            _endSlots[i].action = std::move(onEnd);
            return i;
        }
    }
    _endSlots.push_back({true, std::move(onEnd)});
    return _endSlots.size() - 1;
}

void Notification::RunEndAction(size_t slot) {
    if (slot >= _endSlots.size() || !_endSlots[slot].busy)
        return;
    // Taken out first: the action may show the next message, which may take this very slot.
    std::function<void()> action = std::move(_endSlots[slot].action);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    _endSlots[slot].action = nullptr;
    _endSlots[slot].busy = false;
    if (action)
        action();
}

} // namespace Exterminator
