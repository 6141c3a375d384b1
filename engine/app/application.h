// Application: the frame loop around a World: a window (SDL) or headless, the platform's events fed in before each
// frame and the frame drawn at its end (World::Step holds the order), the frame time (fixed 1/60 s headless;
// measured and clamped in a window), screenshots and a clean shutdown. A window is presented only when its picture
// changed, and not at all during the start-up frames that only lead to the first screen.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/app/shown_frame.h"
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
    /// A window's present waits for the display's vertical sync (a benchmark turns it off to time drawing alone).
    bool vsync = true;
    /// Makes the backend in place of an SDL window or the headless one (tests: a stand-in window that records what
    /// it is given to present). A backend that is not headless is treated as a window.
    std::function<std::unique_ptr<RenderBackend>()> backend{};
};

class SdlWindowBackend;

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

    /// Frames are not presented while `holding` says so, for at most maxSeconds of frame time: start-up frames
    /// that only lead to the first screen (a quick load is not shown, a slow one still is).
    void HoldPresents(std::function<bool()> holding, float maxSeconds);
    /// True while presents are held: such frames need no pacing, nobody sees them.
    bool PresentsHeld() const { return static_cast<bool>(_holding); }
    /// Runs once, after the frame that was presented first (work deferred past the first screen).
    void AfterFirstPresent(std::function<void()> fn) { _afterFirstPresent = std::move(fn); }
    /// The headless time step.
    float FixedDt() const { return _config.fixedDt; }

    /// The run's exit status, for main to return. In a browser, where main's own return value is lost once its loop
    /// has yielded to the page, the status goes to the page here and the run ends.
    int Exit(int code);

    bool QuitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }
    int64_t FramesRun() const { return _frames; }

    /// Called around every World::Step (measurements: a benchmark times and counts each frame); null for none.
    struct FrameProbe {
        virtual ~FrameProbe() = default;
        virtual void BeforeStep() = 0;
        virtual void AfterStep() = 0;
        /// Around the drawing at the end of a step (a window's draw list, rasterising and present).
        virtual void BeforeDraw() {}
        virtual void AfterDraw(bool /*presented*/) {}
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
    /// Builds the frame's list and presents it unless held or unchanged; true when presented.
    bool DrawWindow();
    float MeasuredDt();

    AppConfig _config;
    bool _sdlVideo = false;
    bool _quit = false;
    int64_t _frames = 0;
    uint64_t _lastCounter = 0;
    std::unique_ptr<RenderBackend> _backend;
    SdlWindowBackend* _window = nullptr; // the backend, when it is an SDL window
    std::unique_ptr<World> _world;
    SdlInput _sdlInput;
    // A window builds each frame into the list it did not present last, so the presented one stays to compare with.
    DrawList _lists[2];
    int _current = 0, _last = 0;
    ShownFrame _shown;
    bool _drawn = false;
    int64_t _presents = 0;
    std::function<bool()> _holding;
    float _heldFor = 0.f, _maxHeld = 0.f;
    std::function<void()> _afterFirstPresent;
    bool _runAfterFirstPresent = false;
    FrameProbe* _probe = nullptr;
};

} // namespace engine
