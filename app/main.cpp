// bonus-arcade: the client. Starts the loading scene (which loads the menu) in a window, or headless; runs a
// test script when given one; records the session as a replayable script when asked to.
#include <fstream>
#include <iostream>
#include <memory>
#include <random>

#include "app/frame_clock.h"
#include "app/inspect.h"
#include "app/launch_options.h"
#include "app/scene_registry.h"
#include "app/script_driver.h"
#include "app/session_recorder.h"
#include "base/client_settings.h"
#include "engine/app/application.h"
#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/gyroscope.h"
#include "engine/render/render_service.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui_service.h"
#include "game_system/game_system.h"

namespace {

// A script's header names the run it was written for (a recording's seed and size); it wins over the command line.
void ApplyHeader(const app::Script& script, app::LaunchOptions& options) {
    if (script.seed) {
        if (options.seed && *options.seed != *script.seed)
            engine::Log::Info("The script's seed " + std::to_string(*script.seed) + " replaces --seed");
        options.seed = script.seed;
    }
    if (script.size)
        options.size = *script.size;
    if (!script.scene.empty())
        options.scene = script.scene;
}

} // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = app::ParseCommandLine(argc, argv, exitCode);
    if (!options)
        return exitCode;

    std::optional<app::Script> script;
    if (!options->script.empty()) {
        std::ifstream in(options->script);
        if (!in) {
            std::cerr << "Cannot read the script '" << options->script << "'\n";
            return 2;
        }
        script = app::ScriptDriver::Load(in, options->script, std::cout, std::cerr);
        if (!script)
            return app::ScriptDriver::kMalformed;
        ApplyHeader(*script, *options);
    }

    const uint32_t seed = options->seed ? *options->seed : std::random_device{}();
    engine::Random::InitState(seed);
    const std::filesystem::path prefs =
        options->prefsDir.empty() ? engine::Prefs::DefaultDirectory() : std::filesystem::path(options->prefsDir);
    if (prefs.empty()) {
        engine::Log::Warning("No preferences folder: settings are kept for this run only");
    } else {
        engine::Prefs::Open(prefs);
    }

    engine::Application application({.headless = options->headless, .size = options->size});
    engine::World& world = application.GetWorld();
    // Settings changed within a frame (a slider drag) are written once, at the end of that frame, and at exit.
    engine::Prefs::SetDeferredWrites(true);
    world.AddSystem(engine::Phase::LateUpdate, [](float) { engine::Prefs::Flush(); });
    Base::GameSystem::NetworkSettings.ServerUrl =
        options->serverUrl ? *options->serverUrl : Base::ClientSettings::Get().ServerUrl;
    if (options->debugPanel) {
        Base::ClientSettings settings = Base::ClientSettings::Get();
        settings.ShowDebugPanel = true;
        Base::ClientSettings::Set(settings);
    }
    if (!application.Headless()) {
        // Headless runs and tests keep the silent backend, which still tracks clip time.
        world.GetService<engine::AudioService>().UseBackend(engine::CreateAudioBackend(true));
    }
    // A window looks for the device's gyroscope sensor and else lets the mouse and arrow keys steer; a headless
    // run never opens SDL's sensors, and scripts steer it with their gyro verb.
    if (application.Headless())
        engine::Gyroscope::Instance().Configure(engine::Gyroscope::Source::Desktop);
    else
        engine::Gyroscope::Instance().Probe(true);
    app::RegisterScenes(world.Scenes());
    const std::string first = options->scene.empty() ? app::kFirstScene : options->scene;
    if (!world.Scenes().IsRegistered(first)) {
        std::cerr << "Unknown scene '" << first << "'\n";
        return 2;
    }
    world.Scenes().LoadSceneAsync(first);

    const bool recording = !options->record.empty();
    std::unique_ptr<app::SessionRecorder> recorder;
    if (recording) {
        recorder = std::make_unique<app::SessionRecorder>(
            world, app::Recording{.seed = seed,
                                  .size = engine::RenderService::Of(world).ScreenSize(),
                                  .scene = options->scene,
                                  .dt = application.FixedDt()});
    }

    int code = 0;
    if (script) {
        app::ScriptDriver driver(application, std::cout, std::cerr, recording);
        driver.verbose = options->verbose;
        code = driver.Run(*script);
    } else {
        const int frames = options->frames >= 0 ? options->frames : (application.Headless() ? 600 : -1);
        app::FrameClock(application, recording, static_cast<float>(Base::ClientSettings::Get().MaxFrameRate))
            .Run(frames);
    }
    engine::Prefs::Flush();
    if (!options->screenshot.empty() && !application.Screenshot(options->screenshot) && code == 0)
        code = 1;
    if (recorder) {
        // The end state, as the recorded script's closing dump prints it in the replay.
        std::cout << "> dump\n";
        engine::ui::UiService::Of(world).UpdateLayout();
        app::Dump(world, nullptr, std::cout);
        if (!recorder->Save(options->record)) {
            std::cerr << "Cannot write the recording '" << options->record << "'\n";
            code = code == 0 ? 1 : code;
        } else {
            engine::Log::Info("Session recorded: " + options->record);
        }
    }
    return code;
}
