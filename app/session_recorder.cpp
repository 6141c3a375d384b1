#include "app/session_recorder.h"

#include <fstream>

namespace app {

SessionRecorder::SessionRecorder(engine::World& world, Recording header)
    : _world(world), _recording(std::move(header)) {
    _recording.events.clear();
    _recording.frames = 0;
    engine::Input::Of(world); // its own input-phase system comes first, so ours sees the frame's events
    _system = world.AddSystem(engine::Phase::Input, [this](float) { Capture(); });
}

SessionRecorder::~SessionRecorder() {
    _world.RemoveSystem(_system);
}

void SessionRecorder::Capture() {
    using engine::InputEvent;
    using engine::PointerPhase;
    for (const InputEvent& e : engine::Input::Of(_world).FrameEvents()) {
        if (e.type == InputEvent::Type::Pointer) {
            // A mouse moving with no button down only hovers: it changes nothing a script can check, and a
            // window sends one a frame, so it stays out of the script.
            if (e.phase == PointerPhase::Move && !_pressed.count(e.pointer))
                continue;
            if (e.phase == PointerPhase::Down)
                _pressed.insert(e.pointer);
            if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel)
                _pressed.erase(e.pointer);
        }
        _recording.events.push_back({_recording.frames, e});
    }
    ++_recording.frames;
}

bool SessionRecorder::Save(const std::string& path) const {
    std::ofstream out(path);
    if (!out)
        return false;
    WriteScript(_recording, out);
    out.flush();
    return static_cast<bool>(out);
}

} // namespace app
