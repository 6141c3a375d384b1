// Pointer and keyboard event data and the handler interfaces that UI components implement. The event system
// finds a handler by walking from the hit object up to its ancestors; the first object with one takes the event.
#pragma once
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/input.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0;
    /// Screen pixels, origin bottom left.
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};
    glm::vec2 pressPosition{0.f};
    /// Wheel movement (scroll events).
    glm::vec2 scrollDelta{0.f};
    /// The object that took the press / the drag; null once gone.
    Handle<SceneObject> pointerPress;
    Handle<SceneObject> pointerDrag;
    /// The top object under the pointer when the event was raised (may be null).
    Handle<SceneObject> hit;
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
/// Down and up on the same object without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
/// Focus: the selected object receives the keyboard.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};
class IKeyboardHandler {
public:
    virtual ~IKeyboardHandler() = default;
    virtual void OnKey(Key key) = 0;
    virtual void OnText(std::string_view utf8) = 0;
    virtual void OnPaste(std::string_view utf8) { OnText(utf8); }
};

} // namespace engine::ui
