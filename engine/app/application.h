// Application: the frame loop around a World: a window (SDL) or headless, the platform's events fed in before each
// frame and the frame drawn at its end (World::Step holds the order), the frame time (fixed 1/60 s headless;
// measured and clamped in a window), screenshots and a clean shutdown.
#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/sdl_input.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"
#include "engine/scene/world.h"

namespace engine {

struct AppConfig {
    /// Asks for no window: nothing is shown and frames step by fixedDt as fast as the CPU allows. The backend the
    /// application ends up with has the last word (see Application::Headless).
    bool headless = false;
    glm::ivec2 size{1280, 720};
    std::string title = "Bonus Arcade";
    float fixedDt = 1.f / 60.f;
    /// A window's measured frame time is clamped to this (a stall or a debugger pause is not a leap).
    float maxDt = 0.1f;
};

class Application {
public:
    /// Falls back to headless (and logs why) when no display exists or no window can be opened.
    explicit Application(AppConfig config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    World& GetWorld() { return *_world; }
    /// Whether the frames go to the headless backend: asked for, or fallen back to.
    bool Headless() const { return _backend->IsHeadless(); }
    RenderBackend& Backend() { return *_backend; }

    /// Runs one frame with the loop's own time step; returns that step.
    float Frame();
    /// Runs one frame of dt seconds: the platform's events, then the world's frame (World::Step), which ends with
    /// drawing.
    void RunFrame(float dt);
    /// Frames until quit is requested (window closed) or maxFrames have run (negative: no limit).
    void Run(int maxFrames = -1);
    /// The headless time step.
    float FixedDt() const { return _config.fixedDt; }

    bool QuitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }
    int64_t FramesRun() const { return _frames; }

    /// Called around every World::Step (measurements: a benchmark times and counts each frame); null for none.
    struct FrameProbe {
        virtual ~FrameProbe() = default;
        virtual void BeforeStep() = 0;
        virtual void AfterStep() = 0;
    };
    void SetFrameProbe(FrameProbe* probe) { _probe = probe; }

    /// Writes the last drawn frame as PNG (rebuilt from the current state if nothing was drawn yet).
    bool Screenshot(const std::string& path);
    /// The draw list of the world as it stands after the last frame (built on demand when headless).
    const DrawList& LastFrame();

    /// Sets SDL's dummy drivers unless the caller chose others (headless runs, tests).
    static void UseDummyDrivers();
    /// True when an X11 or Wayland display is named in the environment.
    static bool DisplayAvailable();

private:
    void PumpPlatformEvents();
    void Draw();
    float MeasuredDt();

    AppConfig _config;
    bool _sdlVideo = false;
    bool _quit = false;
    int64_t _frames = 0;
    uint64_t _lastCounter = 0;
    std::unique_ptr<RenderBackend> _backend;
    std::unique_ptr<World> _world;
    SdlInput _sdlInput;
    DrawList _list;
    bool _drawn = false;
    FrameProbe* _probe = nullptr;
};

} // namespace engine
