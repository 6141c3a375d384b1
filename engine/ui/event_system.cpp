/*
 * Turns input events into handler calls on scene objects. Each pointer id has a track that carries
 * its press target, drag target and click eligibility from the press through moves to the release;
 * wheel events go to the element under them, and keyboard events to the selected object. Targets
 * are found by climbing the parents of the hit object, then kept as handles and resolved again
 * before use, because a handler may destroy objects. A move without a press only updates the
 * position, and a release without one does nothing.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <exception>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/ui/ui_service.h"

namespace engine::ui {
namespace {

bool Live(const Component& c) {
    return c.Enabled() && !c.IsDestroyed();
}

/// The nearest object from `from` up to the root that has an enabled H component.
template <class H> SceneObject* FindHandler(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->Parent()) {
        // A destroyed object ends the search; its parents are not tried.
        if (o->IsDestroyed())
            return nullptr;
        for (const auto& c : o->Components()) {
            if (Live(*c) && dynamic_cast<H*>(c.get()))
                return o;
        }
    }
    return nullptr;
}

/// Calls fn on every enabled H component of the object. The object may be destroyed by a call; the rest of its
/// handlers are then skipped.
template <class H, class Fn> void Send(const Handle<SceneObject>& target, Fn&& fn) {
    SceneObject* o = target.Get();
    if (engine::Expected(!o))
        return;
    // Collected before the first call, since a handler may add or remove components and so break a
    // loop over the live list.
    std::vector<Handle<Component>> handlers;
    for (const auto& c : o->Components()) {
        if (Live(*c) && dynamic_cast<H*>(c.get()))
            handlers.push_back(c->GetHandle());
    }
    for (const auto& h : handlers) {
        Component* c = h.Get();
        // Checked again before each call: an earlier handler may have disabled or destroyed this
        // one, or the whole object.
        if (!c || !Live(*c) || !target.Get())
            continue;
        try {
            // The cast cannot fail, as only components that passed it were collected.
            fn(*dynamic_cast<H*>(c));
        } catch (const std::exception& e) {
            Log::Error(std::string("UI event handler failed: ") + e.what());
        }
    }
}

} // namespace

// Finds the pointer's track, or creates one the first time the id is seen.
EventSystem::Track& EventSystem::TrackFor(int id) {
    for (auto& t : _tracks) {
        if (t.id == id)
            return t;
    }
    Track& t = _tracks.emplace_back();
    t.id = id;
    t.data.pointerId = id;
    return t;
}

SceneObject* EventSystem::TopHit(glm::vec2 screen) {
    const auto& hits = _ui.Raycast(screen);
    return hits.empty() ? nullptr : hits.front().object;
}

void EventSystem::AddSceneRaycaster(SceneRaycaster* caster) {
    // Null and repeated casters are ignored, so each is asked once, in the order it was added.
    if (caster && std::find(_sceneCasters.begin(), _sceneCasters.end(), caster) == _sceneCasters.end())
        _sceneCasters.push_back(caster);
}

void EventSystem::RemoveSceneRaycaster(SceneRaycaster* caster) {
    _sceneCasters.erase(std::remove(_sceneCasters.begin(), _sceneCasters.end(), caster), _sceneCasters.end());
}

SceneObject* EventSystem::PointerHit(glm::vec2 screen) {
    if (SceneObject* ui = TopHit(screen))
        return ui; // an element in front of the scene always takes the pointer
    // Walks a copy, so a caster may register or remove casters while it is being asked.
    for (SceneRaycaster* caster : std::vector<SceneRaycaster*>(_sceneCasters)) {
        if (SceneObject* o = caster->RaycastScene(screen))
            return o;
    }
    return nullptr;
}

// Passing null clears the selection. Selecting the current object again sends nothing.
void EventSystem::SetSelected(SceneObject* object) {
    SceneObject* current = _selected.Get();
    if (engine::Expected(current == object))
        return;
    const Handle<SceneObject> previous = _selected;
    // Switched before anyone is told, so a handler that reads the selection, or changes it, works
    // with the new state.
    _selected = object ? object->GetHandle() : Handle<SceneObject>();
    Send<ISelectHandler>(previous, [](ISelectHandler& h) { h.OnDeselect(); });
    // OnDeselect may have selected something else or destroyed the object; OnSelect is sent only
    // if the choice still stands.
    if (_selected.Get() == object && object)
        Send<ISelectHandler>(_selected, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        switch (e.type) {
        case InputEvent::Type::Pointer: {
            Track& t = TrackFor(e.pointer);
            if (e.phase == PointerPhase::Down) {
                if (t.pressed)
                    Up(t, e, true); // a lost release: end the old press without a click
                Down(t, e);
            } else if (e.phase == PointerPhase::Move) {
                Move(t, e);
            } else {
                Up(t, e, e.phase == PointerPhase::Cancel);
            }
            break;
        }
        case InputEvent::Type::Wheel:
            Scroll(e);
            break;
        // Everything that is neither pointer nor wheel goes to the selected object.
        default:
            Keyboard(e);
            break;
        }
    }
}

void EventSystem::Down(Track& t, const InputEvent& e) {
    PointerEventData& d = t.data;
    // Starts from a blank record, so no drag or click state of the previous press leaks into this
    // one.
    d = PointerEventData{};
    d.pointerId = t.id;
    d.position = d.pressPosition = e.position;
    t.pressed = true;
    SceneObject* hit = PointerHit(e.position);
    d.hit = hit ? hit->GetHandle() : Handle<SceneObject>();
    // Pressing anything moves the keyboard focus there (or away, over empty space).
    SetSelected(FindHandler<ISelectHandler>(hit));
    // The nearest press handler wins, even if a click handler is nearer. The click handler is the
    // fallback, so that an object handling only clicks is still remembered for the comparison on
    // release.
    SceneObject* press = FindHandler<IPointerDownHandler>(hit);
    if (!press)
        press = FindHandler<IPointerClickHandler>(hit);
    d.pointerPress = press ? press->GetHandle() : Handle<SceneObject>();
    SceneObject* drag = FindHandler<IDragHandler>(hit);
    d.pointerDrag = drag ? drag->GetHandle() : Handle<SceneObject>();
    d.eligibleForClick = true;
    Send<IPointerDownHandler>(d.pointerPress, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void EventSystem::Move(Track& t, const InputEvent& e) {
    PointerEventData& d = t.data;
    d.delta = e.position - d.position;
    d.position = e.position;
    if (engine::Expected(!t.pressed || !d.pointerDrag.Get()))
        return;
    // Measured straight from the press point, not along the path: moving out and back adds up to
    // nothing. Once begun, the drag lasts until release, even if the pointer returns.
    if (!d.dragging && glm::length(d.position - d.pressPosition) >= dragThreshold) {
        d.dragging = true;
        Send<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // A drag owned by another object (the list under a button) ends the press without a click.
        if (d.pointerPress.Get() && !(d.pointerPress == d.pointerDrag)) {
            Send<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            // Forgotten here so that the release does not send it a second OnPointerUp.
            d.pointerPress.Reset();
        }
        // Also applies when one object owns both press and drag: it still gets OnPointerUp on
        // release, but no click.
        d.eligibleForClick = false;
    }
    // The move that starts the drag also delivers its first OnDrag, right after OnBeginDrag.
    if (d.dragging)
        Send<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
}

// A cancelled press still gets OnPointerUp and, if dragging, OnEndDrag, so handlers can undo their
// pressed state; only the click is withheld.
void EventSystem::Up(Track& t, const InputEvent& e, bool cancelled) {
    if (engine::Expected(!t.pressed))
        return;
    PointerEventData& d = t.data;
    d.delta = e.position - d.position;
    d.position = e.position;
    t.pressed = false;
    // Copied because handlers receive the event data by reference and could change it before the
    // click is decided.
    const Handle<SceneObject> press = d.pointerPress;
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The press handler may have destroyed the object, so the handle is resolved again.
    if (!cancelled && d.eligibleForClick && press.Get()) {
        SceneObject* hit = PointerHit(e.position);
        SceneObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
        // Compares handlers, not hit objects: pressing a button's label and releasing over its
        // background still clicks, as both searches climb to the same button.
        if (clickTarget && clickTarget == press.Get()) {
            Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        }
    }
    if (d.dragging)
        Send<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
}

void EventSystem::Scroll(const InputEvent& e) {
    PointerEventData d;
    d.position = e.position;
    d.scrollDelta = e.wheel;
    // Asks the UI only, not the scene casters. The event data is local, so scrolling leaves a
    // press or drag under way untouched.
    SceneObject* target = FindHandler<IScrollHandler>(TopHit(e.position));
    if (target)
        Send<IScrollHandler>(target->GetHandle(), [&](IScrollHandler& h) { h.OnScroll(d); });
}

void EventSystem::Keyboard(const InputEvent& e) {
    // Without a selection, keyboard input is dropped.
    if (engine::Expected(!_selected.Get()))
        return;
    Send<IKeyboardHandler>(_selected, [&](IKeyboardHandler& h) {
        switch (e.type) {
        case InputEvent::Type::KeyDown:
            h.OnKey(e.key);
            break;
        case InputEvent::Type::Text:
            h.OnText(e.text);
            break;
        case InputEvent::Type::Paste:
            h.OnPaste(e.text);
            break;
        default:
            break;
        }
    });
}

} // namespace engine::ui
