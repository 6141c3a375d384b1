// SessionRecorder: keeps the input a world applies, frame by frame, for a script that replays the session. It reads
// the events where the engine applies them (the input phase), after the window's SDL events became engine input,
// so the replay feeds the engine what the window fed it.
#pragma once
#include <set>
#include <string>

#include "app/recording.h"
#include "engine/scene/world.h"

namespace app {

class SessionRecorder {
public:
    /// Records from the world's next frame on; `header` gives the seed, size, scene and time step of the run.
    SessionRecorder(engine::World& world, Recording header);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    /// What was recorded so far (its frame count is the frames run since the start).
    const Recording& Get() const { return _recording; }
    /// Writes the replay script; false when the file cannot be written.
    bool Save(const std::string& path) const;

private:
    void Capture();

    engine::World& _world;
    int _system = 0;
    Recording _recording;
    std::set<int> _pressed;
};

} // namespace app
