// SdlInput: translates SDL events into Input events. The mouse acts as finger 0; touch fingers take the lowest
// free pointer ids; window coordinates become drawable pixels with the origin at the bottom left.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include <SDL_events.h>
#include <glm/vec2.hpp>

#include "engine/input/input.h"

namespace engine {

class SdlInput {
public:
    /// Asks SDL not to turn touches into mouse events or the reverse: this class maps both itself.
    static void ConfigureHints();

    /// windowSize: SDL window units; drawable: pixels. Returns true when the event was input.
    bool Translate(const SDL_Event& event, Input& input, glm::ivec2 windowSize, glm::ivec2 drawable);

    /// The SDL event a window gets when the named key goes down or up, for injecting keys the way a window
    /// delivers them: Escape, Back (a phone's back button), Enter, Tab, Backspace, Delete, Up, Down, Left, Right,
    /// Home, End, Space, Ctrl+A, Ctrl+C. Nothing for another name.
    static std::optional<SDL_Event> KeyEvent(std::string_view name, bool down);
    /// The first name KeyEvent knows that delivers `key` ("Escape" for Key::Escape, which Back delivers too);
    /// empty for Key::Unknown.
    static std::string_view KeyName(Key key);

private:
    int FingerId(SDL_FingerID finger, const Input& input);
    std::map<SDL_FingerID, int> _fingers;
};

} // namespace engine
