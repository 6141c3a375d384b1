// StandInWindow: a window for tests of what an Application presents: it counts the frames it is given to present
// and can look at the world at each one. Not headless, so the application treats it as a window.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/app/application.h"

namespace engine::test {

struct StandInWindow : RenderBackend {
    int presents = 0;
    /// Called at each present, before it is counted.
    std::function<void()> onPresent;

    glm::ivec2 Size() const override { return {1280, 720}; }
    bool IsHeadless() const override { return false; }
    void Present(const DrawList&) override {
        if (onPresent)
            onPresent();
        ++presents;
    }
    bool Screenshot(const DrawList&, const std::string&) override { return false; }

    /// An application config whose backend is a stand-in window; `window` is set to it once the application exists.
    static AppConfig Config(StandInWindow*& window) {
        return {.backend = [&window] {
            auto backend = std::make_unique<StandInWindow>();
            window = backend.get();
            return backend;
        }};
    }
};

} // namespace engine::test
