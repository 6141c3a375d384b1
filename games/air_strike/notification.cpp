/*
 * Slides a message panel into view, holds it there, slides it out and then runs the caller's end
 * action. Show starts a chain of timed callbacks: slide in, a deferred wait, slide out, and
 * RunEndAction last. The panel handle, the two positions and the end actions are class-wide, so
 * the callbacks need no object and carry just a slot number for the action.
 */
#include "games/air_strike/notification.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/air_strike/game.h"
#include "games/air_strike/progressive_task.h"

namespace Exterminator {

void Notification::Awake() {
    if (engine::Expected(!ClaimInstance()))
        return;
    for (EndSlot& e : _endSlots) // messages of a scene that has gone end with it
        e = {};
    _endSlots.reserve(4); // the first messages in play find their slots made
    engine::SceneObject* p = GetSceneObject().Find("Panel");
    // Without a "Panel" object this object serves as the panel itself, and it is then left active
    // here.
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
    if (engine::Expected(!p))
        return;
    float h = 0.f;
    if (auto* rt = p->GetComponent<engine::ui::RectTransform>())
        h = rt->sizeDelta.y * 0.5f;
    // A panel 100 units high gets 50 and -50: if it hangs by its centre from the top edge, that is
    // just above the edge and just below it.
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

glm::vec2 Notification::ShownPosition() {
    engine::SceneObject* p = panel.Get();
    auto* rt = p ? p->GetComponent<engine::ui::RectTransform>() : nullptr;
    engine::SceneObject* holder = p ? p->Parent() : nullptr;
    auto* area = holder ? holder->GetComponent<engine::ui::RectTransform>() : nullptr;
    // Without a finished layout there are no bounds to measure, so the last shown position stands.
    if (!rt || !area || !area->HasLayout())
        return show;
    // The scale is a divisor below, so a zero or negative one is replaced by 1.
    const float scale = rt->PixelScale() > 0.f ? rt->PixelScale() : 1.f;
    const float h = rt->sizeDelta.y * 0.5f;
    const auto bounds = area->ScreenBounds();
    const float mid = 0.5f * (bounds.x0 + bounds.x1), half = rt->sizeDelta.x * scale * 0.5f;
    const float margin = 12.f * scale;
    // Just under the top edge, unless that covers a HUD element: then just under the lowest one it would cover.
    float top = bounds.y1;
    for (const auto& handle : keepClear) {
        engine::SceneObject* o = handle.Get();
        auto* box = o && o->ActiveInHierarchy() ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!box || !box->HasLayout())
            continue;
        const auto b = box->ScreenBounds();
        // Bounds are in pixels, sizes in layout units. With the top edge at 1080, scale 2 and a
        // 100-unit panel, a box over the middle whose lower edge is at 1000 gives top = 1000 - 24
        // = 976, and the result is -50 - 104 / 2 = -102.
        if (b.x1 > mid - half && b.x0 < mid + half && b.y0 < top + margin)
            top = std::min(top, b.y0 - margin);
    }
    return {show.x, -h - (bounds.y1 - top) / scale};
}

void Notification::Show(const std::string& text, int time, std::function<void()> onEnd) {
    engine::SceneObject* p = panel.Get();
    // With no panel the text goes to the log and onEnd is not run.
    if (!p) {
        engine::Log::Warning("Notification: no panel in the scene for \"" + text + "\"");
        return;
    }
    p->SetActive(true);
    show = ShownPosition();
    if (Notification* n = Instance(); n && n->notificationText)
        n->notificationText->text = text;
    const float stay = static_cast<float>(time);
    const size_t slot = KeepEndAction(std::move(onEnd));
    // With time = 3 the end action comes after one slide, three seconds of waiting and a second
    // slide.
    ProgressiveTask::Execute([](float t) { Place(glm::mix(hide, show, t)); }, SLIDE_TIME,
                             [stay, slot] {
                                 Game::Defer(
                                     [slot] {
                                         ProgressiveTask::Execute([](float t) { Place(glm::mix(show, hide, t)); },
                                                                  SLIDE_TIME,
                                                                  [slot] {
                                                                      // The panel is switched off before the end action
                                                                      // runs; the other way round, a message shown by that
                                                                      // action would be hidden at once.
                                                                      if (engine::SceneObject* q = panel.Get())
                                                                          q->SetActive(false);
                                                                      RunEndAction(slot);
                                                                  });
                                     },
                                     stay);
                             });
}

size_t Notification::KeepEndAction(std::function<void()> onEnd) {
    // Takes the first free slot, else adds one: with slot 0 busy and 1 free it returns 1, with
    // both busy 2. An empty action takes a slot too, so every message has a valid number. Numbers
    // stay good when the vector grows, where pointers would not.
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
    if (engine::Expected(slot >= _endSlots.size() || !_endSlots[slot].busy))
        return;
    // Taken out first: the action may show the next message, which may take this very slot.
    std::function<void()> action = std::move(_endSlots[slot].action);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    _endSlots[slot].action = nullptr;
    _endSlots[slot].busy = false;
    // Calling an empty std::function throws, and a message may come without an end action.
    if (action)
        action();
}

} // namespace Exterminator
