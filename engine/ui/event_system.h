// EventSystem: turns a frame's input events into UI events. A press goes to the top ray-cast hit's nearest
// handler up the tree; a click needs the release over the same handler with no drag in between; a drag that
// starts on another handler (a scroll view under a button) cancels the click. The selected object receives the
// keyboard. Targets are held by handle, so a handler may destroy its own object (or any other).
#pragma once
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scene_raycaster.h"

namespace engine::ui {

class UiService;

class EventSystem {
public:
    EventSystem(UiService& ui, World& world) : _ui(ui), _world(world) {}

    /// Pixels a pressed pointer must travel before a drag begins.
    float dragThreshold = 10.f;

    void Process(const std::vector<InputEvent>& events);

    /// The object that receives keyboard input; null when none.
    SceneObject* Selected() const { return _selected.Get(); }
    /// Deselects the previous object (its OnDeselect runs) and selects this one (null: none).
    void SetSelected(SceneObject* object);
    /// The top UI object under a screen point (null when the point is over no ray-cast target).
    SceneObject* TopHit(glm::vec2 screen);
    /// True while the pointer is over a UI ray-cast target (games ignore such touches).
    bool IsPointerOverUi(glm::vec2 screen) { return TopHit(screen) != nullptr; }
    /// Pointers that hit no UI element are cast into the scene through these, first registered first; the caster
    /// must be removed before it goes.
    void AddSceneRaycaster(SceneRaycaster* caster);
    void RemoveSceneRaycaster(SceneRaycaster* caster);
    /// The top UI object under the point or, when there is none, the first scene object a caster finds.
    SceneObject* PointerHit(glm::vec2 screen);

private:
    struct Track {
        int id = 0;
        bool pressed = false;
        PointerEventData data;
    };
    Track& TrackFor(int id);
    void Down(Track& t, const InputEvent& e);
    void Move(Track& t, const InputEvent& e);
    void Up(Track& t, const InputEvent& e, bool cancelled);
    void Scroll(const InputEvent& e);
    void Keyboard(const InputEvent& e);

    UiService& _ui;
    World& _world;
    std::vector<Track> _tracks;
    std::vector<SceneRaycaster*> _sceneCasters;
    Handle<SceneObject> _selected;
};

} // namespace engine::ui
