// Input: the per-world pointer and keyboard state. Platform events (SDL mouse and touch, keys, typed text) and
// injected ones (the scripted driver, tests) queue here and take effect together in the next frame's input
// phase, so every reader sees one consistent state for the whole frame.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/world.h"

namespace engine {

enum class Key {
    Unknown,
    Backspace,
    Delete,
    Enter,
    Escape,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Space,
    SelectAll,
    Copy,
};

enum class PointerPhase { Down, Move, Up, Cancel };

struct InputEvent {
    enum class Type { Pointer, Wheel, KeyDown, KeyUp, Text, Paste };
    Type type = Type::Pointer;
    PointerPhase phase = PointerPhase::Move;
    /// Pointer id: 0 is the mouse or the first finger.
    int pointer = 0;
    /// Screen pixels, origin bottom left.
    glm::vec2 position{0.f};
    /// Wheel: positive y scrolls content up (towards the top of a list).
    glm::vec2 wheel{0.f};
    Key key = Key::Unknown;
    /// Text and Paste: UTF-8.
    std::string text;
};

/// One pointer (finger or mouse) as of this frame.
struct PointerState {
    int id = 0;
    bool pressed = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
    glm::vec2 position{0.f};
    glm::vec2 pressPosition{0.f};
    /// Movement during this frame, in pixels.
    glm::vec2 delta{0.f};
};

class Input : public Service {
public:
    explicit Input(World& world);
    ~Input() override;
    static Input& Of(World& world) { return world.GetService<Input>(); }

    // Queued until the next input phase. Positions are screen pixels with the origin at the bottom left.
    void PointerDown(glm::vec2 position, int pointer = 0);
    void PointerMove(glm::vec2 position, int pointer = 0);
    void PointerUp(glm::vec2 position, int pointer = 0);
    /// The platform took the pointer away (window lost focus): no click follows.
    void PointerCancel(int pointer = 0);
    void Wheel(glm::vec2 delta, glm::vec2 position);
    void KeyDown(Key key);
    void KeyUp(Key key);
    /// Typed text (one or more characters), as from a keyboard or an on-screen keyboard.
    void Text(std::string_view utf8);
    /// Clipboard text inserted by the user's paste gesture.
    void Paste(std::string_view utf8);

    /// The events that took effect this frame, in arrival order (the UI dispatches them).
    const std::vector<InputEvent>& FrameEvents() const { return _frame; }

    /// Null when the pointer has never been seen.
    const PointerState* GetPointer(int id = 0) const;
    bool IsPressed(int id = 0) const;
    bool PressedThisFrame(int id = 0) const;
    bool ReleasedThisFrame(int id = 0) const;
    /// Last known position of the pointer (also while not pressed, for a mouse).
    glm::vec2 Position(int id = 0) const;
    /// Pointers currently pressed.
    int PressedCount() const;
    const std::vector<PointerState>& Pointers() const { return _pointers; }

    bool IsKeyDown(Key key) const;
    bool KeyPressedThisFrame(Key key) const;

    /// Applies the queued events; runs at the start of the input phase (public for tests without a world step).
    void BeginFrame();

private:
    PointerState& Pointer(int id);
    void Queue(InputEvent e) { _queue.push_back(std::move(e)); }

    World& _world;
    int _system = 0;
    std::vector<InputEvent> _queue, _frame;
    std::vector<PointerState> _pointers;
    std::vector<Key> _keysDown, _keysPressed;
};

} // namespace engine
