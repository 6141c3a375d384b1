/*
 * Turns a stream of input events into pointer and key state that changes once per frame. The
 * injecting methods only append to a queue; BeginFrame, registered with the world's input phase,
 * swaps that queue into the frame's list and replays it in arrival order. The query methods read
 * the result, so an event injected now is not visible to them until the next BeginFrame. Held
 * state carries over between frames, while the per-frame flags, movement and key presses are
 * rebuilt each time.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/arrivals.h"
#include "engine/core/guard.h"

namespace engine {

Input::Input(World& world) : _world(world) {
    _system = world.AddSystem(Phase::Input, [this](float) { BeginFrame(); });
}

Input::~Input() {
    // The registered callback captures this, so it must not outlive the object.
    _world.RemoveSystem(_system);
}

void Input::PointerDown(glm::vec2 p, int id) {
    InputEvent e;
    e.type = InputEvent::Type::Pointer;
    e.phase = PointerPhase::Down;
    e.pointer = id;
    e.position = p;
    Queue(std::move(e));
}

void Input::PointerMove(glm::vec2 p, int id) {
    InputEvent e;
    e.phase = PointerPhase::Move;
    e.pointer = id;
    e.position = p;
    Queue(std::move(e));
}

void Input::PointerUp(glm::vec2 p, int id) {
    InputEvent e;
    e.phase = PointerPhase::Up;
    e.pointer = id;
    e.position = p;
    Queue(std::move(e));
}

void Input::PointerCancel(int id) {
    InputEvent e;
    e.phase = PointerPhase::Cancel;
    e.pointer = id;
    // A cancel brings no position, so the last applied one is reused and adds no movement of its
    // own. A pointer not seen before gets the origin.
    if (const PointerState* s = GetPointer(id))
        e.position = s->position;
    Queue(std::move(e));
}

void Input::Wheel(glm::vec2 delta, glm::vec2 position) {
    InputEvent e;
    e.type = InputEvent::Type::Wheel;
    e.wheel = delta;
    e.position = position;
    Queue(std::move(e));
}

void Input::KeyDown(Key key) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    Queue(std::move(e));
}

void Input::KeyUp(Key key) {
    InputEvent e;
    e.type = InputEvent::Type::KeyUp;
    e.key = key;
    Queue(std::move(e));
}

void Input::Text(std::string_view utf8) {
    if (engine::Expected(utf8.empty()))
        return;
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text.assign(utf8.data(), utf8.size());
    Queue(std::move(e));
}

void Input::Paste(std::string_view utf8) {
    InputEvent e;
    e.type = InputEvent::Type::Paste;
    e.text.assign(utf8.data(), utf8.size());
    Queue(std::move(e));
}

// Finds the state for an id or adds a released one at the origin. Adding may reallocate the
// vector, so references and pointers to other states do not survive it.
PointerState& Input::Pointer(int id) {
    for (auto& p : _pointers) {
        if (p.id == id)
            return p;
    }
    PointerState& p = _pointers.emplace_back();
    p.id = id;
    return p;
}

void Input::BeginFrame() {
    // Swap, then apply: events injected while the frame runs wait for the next one.
    _frame.swap(_queue);
    // Drops the previous frame's events, which the swap put here, but keeps their storage for
    // reuse.
    _queue.clear();
    if (!_frame.empty())
        Arrivals::Note();
    _keysPressed.clear();
    // Cleared before the replay, so a press and release arriving together leave both flags set
    // with pressed false.
    for (auto& p : _pointers) {
        p.downThisFrame = false;
        p.upThisFrame = false;
        p.delta = glm::vec2(0.f);
    }
    for (const InputEvent& e : _frame) {
        switch (e.type) {
        case InputEvent::Type::Pointer: {
            PointerState& p = Pointer(e.pointer);
            // Moves within a frame add up: from x = 10 to 14 and then 20 gives 4 + 6 = 10.
            p.delta += e.position - p.position;
            p.position = e.position;
            if (e.phase == PointerPhase::Down) {
                p.pressed = true;
                p.downThisFrame = true;
                p.pressPosition = e.position;
                // The jump to where a finger lands is not a drag; only moves after the press
                // count.
                p.delta = glm::vec2(0.f);
            } else if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) {
                // An up or cancel without a press reports no release. Both set the same flag, so
                // telling them apart takes the phase in FrameEvents.
                if (p.pressed)
                    p.upThisFrame = true;
                p.pressed = false;
            }
            break;
        }
        case InputEvent::Type::KeyDown:
            if (std::find(_keysDown.begin(), _keysDown.end(), e.key) == _keysDown.end())
                _keysDown.push_back(e.key);
            // Recorded even if the key is already held, so a repeated key-down counts as a press
            // again, while _keysDown holds the key once.
            _keysPressed.push_back(e.key);
            break;
        case InputEvent::Type::KeyUp:
            // _keysPressed is left alone, so a key tapped within one frame still reads as pressed
            // this frame.
            std::erase(_keysDown, e.key);
            break;
        // Wheel, text and paste events keep no state here; readers take them from FrameEvents.
        default:
            break;
        }
    }
}

// The result points into _pointers, so fetch it again each frame rather than keeping it.
const PointerState* Input::GetPointer(int id) const {
    for (const auto& p : _pointers) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

bool Input::IsPressed(int id) const {
    const PointerState* p = GetPointer(id);
    return p && p->pressed;
}
bool Input::PressedThisFrame(int id) const {
    const PointerState* p = GetPointer(id);
    return p && p->downThisFrame;
}
bool Input::ReleasedThisFrame(int id) const {
    const PointerState* p = GetPointer(id);
    return p && p->upThisFrame;
}
glm::vec2 Input::Position(int id) const {
    const PointerState* p = GetPointer(id);
    // An unseen pointer reads the same as one at the origin; GetPointer tells them apart.
    return p ? p->position : glm::vec2(0.f);
}
int Input::PressedCount() const {
    return static_cast<int>(std::count_if(_pointers.begin(), _pointers.end(), [](const auto& p) { return p.pressed; }));
}
bool Input::IsKeyDown(Key key) const {
    return std::find(_keysDown.begin(), _keysDown.end(), key) != _keysDown.end();
}
bool Input::KeyPressedThisFrame(Key key) const {
    return std::find(_keysPressed.begin(), _keysPressed.end(), key) != _keysPressed.end();
}

} // namespace engine
