#include "engine/app/application.h"

#include "engine/core/guard.h"
#include "engine/net/http_client.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "engine/core/log.h"
#ifdef __EMSCRIPTEN__
#include "engine/device/gyroscope.h"
#include "engine/render/camera.h"
#endif
#include "engine/input/input.h"
#include "engine/render/fonts.h"
#include "engine/render/headless_backend.h"
#include "engine/render/rasteriser_threads.h"
#include "engine/render/render_service.h"
#include "engine/render/sdl_window_backend.h"

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
// A page that measures its frames (bench/web_bench.js) listens here: the frame's milliseconds, its scene, and whether
// it was shown.
// clang-format off
EM_JS(void, ReportFrame, (double ms, const char* scene, int shown), {
    if (Module.baFrame) Module.baFrame(ms, UTF8ToString(scene), shown);
});
// Where the main camera looks, for a page that checks the view follows the phone (web/tests).
EM_JS(void, ReportView, (float x, float y, float z), {
    Module.baView = [x, y, z];
});
// clang-format on
} // namespace
#endif

void Application::UseDummyDrivers() {
    // SDL would otherwise probe for X11, Wayland and a sound card (slow, noisy, and writes under $HOME).
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

bool Application::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    return true; // the page's canvas
#endif
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

Application::Application(AppConfig config) : _config(config) {
    bool headless = config.headless;
    if (config.backend) {
        _backend = config.backend();
        headless = _backend->IsHeadless();
    } else if (!headless && !DisplayAvailable()) {
        Log::Warning("No display found; running headless");
        headless = true;
    }
    if (!headless && !_backend) {
        SdlInput::ConfigureHints();
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        LimitRasteriserThreads(config.size);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Warning(std::string("No window (") + SDL_GetError() + "); running headless");
            headless = true;
        } else {
            _sdlVideo = true;
            auto window = std::make_unique<SdlWindowBackend>(config.title, config.size, config.vsync);
            if (window->Ok()) {
                _window = window.get();
                _backend = std::move(window);
                SDL_StartTextInput();
            } else {
                headless = true;
            }
        }
    }
    if (headless && !_backend) {
        UseDummyDrivers();
        _backend = std::make_unique<HeadlessBackend>(config.size);
    }
    _world = std::make_unique<World>();
    RenderService::Of(*_world).SetScreenSize(_backend->Size());
    Input::Of(*_world); // created first, so its input-phase system runs before every other one
    _world->AddSystem(Phase::Draw, [this](float) { Draw(); });
}

Application::~Application() {
    // Scenes unload (their OnDisable/OnDestroy run) while the renderer and SDL still exist.
    _world.reset();
    _backend.reset();
    Fonts::Shutdown();
    if (_sdlVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
}

void Application::PumpPlatformEvents() {
    if (engine::Expected(!_window))
        return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window->Window(), &ww, &wh);
    const glm::ivec2 drawable = _backend->Size();
    Input& input = Input::Of(*_world);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            _quit = true;
            continue;
        }
        // The window system may have dropped the shown picture (uncovered, resized, restored): show it anew.
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN))
            _shown.Forget();
        _sdlInput.Translate(e, input, {ww, wh}, drawable);
    }
}

float Application::MeasuredDt() {
    const uint64_t now = SDL_GetPerformanceCounter();
    float dt = _config.fixedDt;
    if (_lastCounter != 0) {
        dt = static_cast<float>(static_cast<double>(now - _lastCounter) /
                                static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    _lastCounter = now;
    return std::clamp(dt, 0.f, _config.maxDt);
}

float Application::Frame() {
    const float dt = Headless() ? _config.fixedDt : MeasuredDt();
    RunFrame(dt);
    return dt;
}

void Application::RunFrame(float dt) {
    // The window's mouse, touch, keys and text become queued input (and its close button a quit request).
    PumpPlatformEvents();
#ifdef __EMSCRIPTEN__
    Gyroscope::Instance().ReadBrowserOrientation(); // the page's orientation events arrive between frames
#endif
    RenderService::Of(*_world).SetScreenSize(_backend->Size()); // a resized window lays the UI out anew this frame
    if (_probe)
        _probe->BeforeStep();
#ifdef __EMSCRIPTEN__
    const int64_t presentsBefore = _presents;
    const double started = emscripten_get_now();
#endif
    _world->Step(dt);
#ifdef __EMSCRIPTEN__
    ReportFrame(emscripten_get_now() - started, _world->Scenes().GetActiveScene().Name().c_str(),
                _presents != presentsBefore);
    if (const Camera* camera = Camera::Main()) {
        const glm::vec3 forward = camera->Node().Forward();
        ReportView(forward.x, forward.y, forward.z);
    }
#endif
    if (_probe)
        _probe->AfterStep();
    ++_frames;
    if (_holding)
        _heldFor += dt;
    if (_runAfterFirstPresent) {
        _runAfterFirstPresent = false;
        auto fn = std::move(_afterFirstPresent);
        _afterFirstPresent = nullptr;
        fn();
    }
    // Headless frames run faster than real time; while a server request is out, pace them at up to one frame
    // of real time each, so simulated waits cover the time a real answer takes.
    if (Headless()) {
        if (auto* http = _world->FindService<net::HttpClient>(); http && http->InFlight() > 0) {
            http->WaitForActivity(static_cast<int>(dt * 1000.f));
        }
    }
}

void Application::Draw() {
    // Headless, nobody looks at a frame until a screenshot asks for one, so the list is built then, from the world
    // as it is at that moment.
    if (Headless()) {
        _drawn = false;
        return;
    }
    if (_probe)
        _probe->BeforeDraw();
    const bool presented = DrawWindow();
    if (_probe)
        _probe->AfterDraw(presented);
}

bool Application::DrawWindow() {
    _last = _current;
    DrawList& list = _lists[_last];
    RenderService::Of(*_world).BuildDrawList(list);
    _drawn = true;
    if (_holding && (!_holding() || _heldFor >= _maxHeld))
        _holding = nullptr;
    if (_holding || _shown.Same(list)) {
        _backend->ShowPresented();
        return false;
    }
    _backend->Present(list);
    _shown.Remember(list);
    _current ^= 1; // the next frame is built into the other list, this one stays as the one shown
    if (++_presents == 1 && _afterFirstPresent)
        _runAfterFirstPresent = true;
    return true;
}

void Application::HoldPresents(std::function<bool()> holding, float maxSeconds) {
    _holding = std::move(holding);
    _heldFor = 0.f;
    _maxHeld = maxSeconds;
}

int Application::Exit(int code) {
#ifdef __EMSCRIPTEN__
    std::cout.flush();
    std::exit(code); // the page's Module.onExit gets the status
#endif
    return code;
}

void Application::Run(int maxFrames) {
    while (!_quit && (maxFrames < 0 || _frames < maxFrames))
        Frame();
}

const DrawList& Application::LastFrame() {
    if (!_drawn) {
        _last = _current;
        RenderService::Of(*_world).BuildDrawList(_lists[_last]);
        _drawn = true;
    }
    return _lists[_last];
}

bool Application::Screenshot(const std::string& path) {
    const DrawList& list = LastFrame();
    const bool ok = _backend->Screenshot(list, path);
    _shown.Forget(); // a window presents the screenshot's frame, whatever it presented before
    if (ok)
        Log::Info("Screenshot written: " + path);
    return ok;
}

} // namespace engine
