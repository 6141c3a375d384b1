// TestWorld: a world stepped by hand, with a captured log and a seeded random generator.
#pragma once
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"

namespace engine::test {

class TestWorld : public World {
public:
    explicit TestWorld(uint32_t seed = 12345) {
        Random::InitState(seed);
        Log::SetEchoToStderr(false);
    }
    ~TestWorld() { Log::SetEchoToStderr(true); }
    void StepFrame() { Step(1.f / 60.f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            StepFrame();
    }
    LogCapture log;
};

} // namespace engine::test
