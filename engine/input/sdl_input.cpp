/*
 * Translates SDL events into calls on Input, with positions converted to drawable pixels from the
 * bottom left. Translate is the entry point: the mouse acts as pointer 0, fingers get small ids
 * that are remembered from their first event until they lift or the window loses focus, and keys
 * go through MapKey. KeyEvent and KeyName work from one table of names, so an event made from a
 * name takes the same mapping as one from a keyboard.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

namespace engine {
namespace {

// A and C count only together with Ctrl or the GUI key (Command on a Mac). Without them they are
// Unknown, and plain letters arrive as text input instead.
Key MapKey(const SDL_Keysym& k) {
    const bool ctrl = (k.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    switch (k.sym) {
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_ESCAPE:
    // The Back button of an Android device acts as Escape.
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_a:
        return ctrl ? Key::SelectAll : Key::Unknown;
    case SDLK_c:
        return ctrl ? Key::Copy : Key::Unknown;
    default:
        return Key::Unknown;
    }
}

struct NamedKey {
    std::string_view name;
    SDL_Keycode sym;
    Uint16 mod;
};
// The order matters to KeyName, which returns the first match: Escape and Back both map to
// Key::Escape, and Escape stands first. The Ctrl entries carry the modifier because MapKey would
// give Unknown for the bare letter.
constexpr NamedKey kNamedKeys[] = {
    {"Escape", SDLK_ESCAPE, KMOD_NONE}, {"Back", SDLK_AC_BACK, KMOD_NONE},        {"Enter", SDLK_RETURN, KMOD_NONE},
    {"Tab", SDLK_TAB, KMOD_NONE},       {"Backspace", SDLK_BACKSPACE, KMOD_NONE}, {"Delete", SDLK_DELETE, KMOD_NONE},
    {"Up", SDLK_UP, KMOD_NONE},         {"Down", SDLK_DOWN, KMOD_NONE},           {"Left", SDLK_LEFT, KMOD_NONE},
    {"Right", SDLK_RIGHT, KMOD_NONE},   {"Home", SDLK_HOME, KMOD_NONE},           {"End", SDLK_END, KMOD_NONE},
    {"Space", SDLK_SPACE, KMOD_NONE},   {"Ctrl+A", SDLK_a, KMOD_LCTRL},           {"Ctrl+C", SDLK_c, KMOD_LCTRL},
};

// The scan code stays unknown: the mapping reads the key code and the modifiers only.
SDL_Keysym KeysymOf(const NamedKey& k) {
    SDL_Keysym sym{};
    sym.sym = k.sym;
    sym.mod = k.mod;
    return sym;
}

} // namespace

// Builds the event a real key press or release would bring, ready to pass to Translate. The name
// must match the table exactly, including case; any other gives nullopt.
std::optional<SDL_Event> SdlInput::KeyEvent(std::string_view name, bool down) {
    for (const NamedKey& k : kNamedKeys) {
        if (k.name != name)
            continue;
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym = KeysymOf(k);
        return e;
    }
    return std::nullopt;
}

// Works backwards by running each table entry through MapKey until one gives the wanted key, so
// the names cannot drift from the mapping. Unknown and keys without an entry give an empty view;
// the others point at literals that last as long as the program.
std::string_view SdlInput::KeyName(Key key) {
    for (const NamedKey& k : kNamedKeys) {
        if (key != Key::Unknown && MapKey(KeysymOf(k)) == key)
            return k.name;
    }
    return {};
}

void SdlInput::ConfigureHints() {
    // By default SDL may also report a touch as a mouse event. With both hints off, one finger
    // does not arrive twice, once as a finger and once as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Gives a finger the lowest free id and keeps it for later events. With fingers on 0 and 1,
// lifting the first frees 0 for the next one. An id that Input still shows as pressed is passed
// over, which covers a mouse holding 0 and also a finger whose release is queued but not yet
// applied.
int SdlInput::FingerId(SDL_FingerID finger, const Input& input) {
    if (auto it = _fingers.find(finger); it != _fingers.end())
        return it->second;
    for (int id = 0;; ++id) {
        bool taken = input.IsPressed(id);
        for (const auto& [f, used] : _fingers)
            taken = taken || used == id;
        if (!taken) {
            _fingers[finger] = id;
            return id;
        }
    }
}

// Returns true when the event was used and false when it is of no interest here. The effects are
// queued in Input and show in its state from the next input phase.
bool SdlInput::Translate(const SDL_Event& e, Input& input, glm::ivec2 windowSize, glm::ivec2 drawable) {
    // On high-density screens the window size is smaller than the drawable. With a window of 800 x
    // 600 and a drawable of 1600 x 1200, the mouse at (100, 50) becomes (200, 1100), as y is also
    // turned to count from the bottom. A window size of zero gives scale 1 and avoids a division
    // by zero.
    const glm::vec2 scale(windowSize.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(windowSize.x) : 1.f,
                          windowSize.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(windowSize.y) : 1.f);
    auto fromWindow = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x) * scale.x,
                         static_cast<float>(drawable.y) - static_cast<float>(y) * scale.y);
    };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            return false;
        input.PointerDown(fromWindow(e.button.x, e.button.y), 0);
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            return false;
        input.PointerUp(fromWindow(e.button.x, e.button.y), 0);
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            return false;
        input.PointerMove(fromWindow(e.motion.x, e.motion.y), 0);
        return true;
    case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        // The position comes from the mouse state at this moment, not from the event.
        SDL_GetMouseState(&mx, &my);
        // SDL marks reversed scrolling as flipped; the sign turns it back, so positive y has one
        // meaning for readers.
        const float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        input.Wheel({e.wheel.preciseX * dir, e.wheel.preciseY * dir}, fromWindow(mx, my));
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions run from 0 to 1 with y from the top, so they scale by the drawable
        // alone: y = 0.25 on a height of 1200 becomes 900.
        const glm::vec2 p(e.tfinger.x * static_cast<float>(drawable.x),
                          (1.f - e.tfinger.y) * static_cast<float>(drawable.y));
        const int id = FingerId(e.tfinger.fingerId, input);
        if (e.type == SDL_FINGERDOWN)
            input.PointerDown(p, id);
        if (e.type == SDL_FINGERMOTION)
            input.PointerMove(p, id);
        if (e.type == SDL_FINGERUP) {
            input.PointerUp(p, id);
            // Forgetting the finger frees its id, and the same SDL finger id may be given another
            // one at its next touch.
            _fingers.erase(e.tfinger.fingerId);
        }
        return true;
    }
    case SDL_KEYDOWN: {
        const Key k = MapKey(e.key.keysym);
        const bool ctrl = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
        // Paste has to be tested before the Unknown check, because MapKey has no entry for V and
        // the event would be turned down.
        if (ctrl && e.key.keysym.sym == SDLK_v) {
            if (char* clip = SDL_GetClipboardText()) {
                input.Paste(clip);
                // SDL hands over ownership of the clipboard string. Paste has already copied it
                // into its event, so it can be freed here.
                SDL_free(clip);
            }
            return true;
        }
        if (k == Key::Unknown)
            return false;
        input.KeyDown(k);
        return true;
    }
    case SDL_KEYUP: {
        const Key k = MapKey(e.key.keysym);
        if (k == Key::Unknown)
            return false;
        input.KeyUp(k);
        return true;
    }
    case SDL_TEXTINPUT:
        input.Text(e.text.text);
        return true;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // The release may never reach a window without focus, so a pressed pointer would stay
            // down. PointerCancel only queues an event, so the list is not changed while the loop
            // walks it.
            for (const auto& p : input.Pointers()) {
                if (p.pressed)
                    input.PointerCancel(p.id);
            }
            _fingers.clear();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace engine
