#include "app/recording.h"

#include <ostream>

#include <fmt/format.h>

#include "app/script_line.h"
#include "engine/input/sdl_input.h"

namespace app {
namespace {

using engine::InputEvent;
using engine::PointerPhase;

// Writes the lines and keeps count of the frames they run, so every event is queued in its own frame.
class Writer {
public:
    Writer(std::ostream& out, float dt) : _out(out), _dt(dt) {}

    /// Seconds of `frames` whole frames, written so that a headless replay rounds them back to the same count.
    std::string Seconds(int64_t frames) const {
        std::string s = fmt::format("{:.4f}", static_cast<double>(frames) * static_cast<double>(_dt));
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
        return s;
    }
    /// Runs frames until `frame` frames have run.
    void WaitUntil(int64_t frame) {
        if (frame > _ran)
            _out << "wait " << Seconds(frame - _ran) << "\n";
        _ran = frame;
    }
    /// A line that runs from the current frame until `frame` frames have run.
    void Line(const std::string& line, int64_t ranAfter) {
        _out << line << "\n";
        _ran = ranAfter;
    }
    /// A line that queues an event and runs nothing.
    void Queue(const std::string& line) { _out << line << "\n"; }

private:
    std::ostream& _out;
    float _dt;
    int64_t _ran = 0;
};

std::string Point(glm::vec2 p) {
    return ExactNumber(p.x) + " " + ExactNumber(p.y);
}

std::string Pointer(int id) {
    return id == 0 ? std::string() : std::string(" ").append(std::to_string(id));
}

// Quoted always, so leading and trailing spaces survive; a line holds no line break.
std::string Text(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return "\"" + text + "\"";
}

std::string EventLine(const InputEvent& e) {
    switch (e.type) {
    case InputEvent::Type::Pointer:
        switch (e.phase) {
        case PointerPhase::Down:
            return "event down " + Point(e.position) + Pointer(e.pointer);
        case PointerPhase::Move:
            return "event move " + Point(e.position) + Pointer(e.pointer);
        case PointerPhase::Up:
            return "event up " + Point(e.position) + Pointer(e.pointer);
        case PointerPhase::Cancel:
            return "event cancel" + Pointer(e.pointer);
        }
        break;
    case InputEvent::Type::Wheel:
        return "event wheel " + Point(e.wheel) + " " + Point(e.position);
    case InputEvent::Type::KeyDown:
        return "event key-down " + std::string(engine::SdlInput::KeyName(e.key));
    case InputEvent::Type::KeyUp:
        return "event key-up " + std::string(engine::SdlInput::KeyName(e.key));
    case InputEvent::Type::Text:
        return "event text " + Text(e.text);
    case InputEvent::Type::Paste:
        return "event paste " + Text(e.text);
    }
    return "# an input event of an unknown kind";
}

bool IsTap(const InputEvent& a, const InputEvent& b) {
    return a.type == InputEvent::Type::Pointer && b.type == InputEvent::Type::Pointer &&
           a.phase == PointerPhase::Down && b.phase == PointerPhase::Up && a.pointer == 0 && b.pointer == 0 &&
           a.position == b.position;
}

bool IsKeyPress(const InputEvent& a, const InputEvent& b) {
    return a.type == InputEvent::Type::KeyDown && b.type == InputEvent::Type::KeyUp && a.key == b.key;
}

} // namespace

void WriteScript(const Recording& r, std::ostream& out) {
    out << "# A session recorded by bonus-arcade --record. Replay: bonus-arcade --headless --script FILE, from the\n"
           "# stored settings the recording started with (a fresh --prefs-dir when it started with one).\n";
    out << "seed " << r.seed << "\n";
    out << "size " << r.size.x << "x" << r.size.y << "\n";
    if (!r.scene.empty())
        out << "scene " << r.scene << "\n";
    Writer w(out, r.dt);
    const auto& ev = r.events;
    for (size_t i = 0; i < ev.size();) {
        const RecordedEvent& a = ev[i];
        // A press and its release in a later frame, with nothing else from the press up to the release's frame,
        // replays as one line that runs those frames (hold and key run a frame after each edge).
        const bool pair =
            i + 1 < ev.size() && ev[i + 1].frame > a.frame && (i + 2 >= ev.size() || ev[i + 2].frame > ev[i + 1].frame);
        if (pair && (IsTap(a.event, ev[i + 1].event) || IsKeyPress(a.event, ev[i + 1].event))) {
            const RecordedEvent& b = ev[i + 1];
            const int64_t between = b.frame - a.frame - 1;
            w.WaitUntil(a.frame);
            if (a.event.type == InputEvent::Type::Pointer) {
                w.Line("hold " + Point(a.event.position) + " " + w.Seconds(between), b.frame + 1);
            } else {
                const std::string key = "key " + std::string(engine::SdlInput::KeyName(a.event.key));
                w.Line(between > 0 ? key + " " + w.Seconds(between) : key, b.frame + 1);
            }
            i += 2;
            continue;
        }
        w.WaitUntil(a.frame);
        w.Queue(EventLine(a.event));
        ++i;
    }
    w.WaitUntil(r.frames);
    out << "dump\n";
}

} // namespace app
