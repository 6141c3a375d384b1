// Recording: a session's input as the engine took it, frame by frame, and the script that replays it. An event is
// kept with the frame whose input phase applied it; the script queues it once that many frames have run, so a
// replay with the same seed, size and time step applies every event in the same frame.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/input.h"

namespace app {

struct RecordedEvent {
    /// Frames run before the one that applied the event (the first frame is 0).
    int64_t frame = 0;
    engine::InputEvent event;
};

struct Recording {
    uint32_t seed = 0;
    glm::ivec2 size{0};
    /// The scene the session started with; empty for the client's first scene.
    std::string scene;
    /// The fixed time step every frame ran with.
    float dt = 1.f / 60.f;
    /// In the order they took effect.
    std::vector<RecordedEvent> events{};
    /// Frames the session ran in all.
    int64_t frames = 0;
};

/// Writes the script that replays the recording: the header (seed, size, scene), the input (a press and release
/// with nothing between as one hold or key line, anything else as single events) with waits in simulated seconds
/// of whole frames, and a closing dump of the end state.
void WriteScript(const Recording& recording, std::ostream& out);

} // namespace app
