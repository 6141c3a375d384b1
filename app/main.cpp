// bonus-arcade: the client. Starts the loading scene (which loads the menu) in a window, or headless; runs a
// test script when given one; records the session as a replayable script when asked to.
#include <fstream>
#include <iostream>
#include <memory>
#include <random>

#include "app/client_start.h"
#include "app/frame_clock.h"
#include "app/inspect.h"
#include "app/launch_options.h"
#include "app/scene_registry.h"
#include "app/script_driver.h"
#include "app/session_bus.h"
#include "app/session_recorder.h"
#include "base/client_settings.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/render_service.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui_service.h"
#include "game_system/game_system.h"

namespace {

// A script's header names the run it was written for (a recording's seed and size); it wins over the command line.
void ApplyHeader(const app::Script& script, app::LaunchOptions& options) {
    if (script.seed) {
        // Only a seed that really differs is worth a message; size and scene are replaced
        // silently.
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
        // A headless report (the demo) shows its summary, not the client's log lines; --verbose brings them back.
        if (options->headless && !options->verbose && app::ScriptDriver::Reports(*script))
            engine::Log::SetEchoMinimum(engine::LogLevel::Warning);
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

    if (!options->headless)
        app::DropSilentSessionBus(); // before SDL's video start registers on it
    engine::Application application({.headless = options->headless, .size = options->size});
    engine::World& world = application.GetWorld();
    Base::GameSystem::NetworkSettings.ServerUrl =
        options->serverUrl ? *options->serverUrl : Base::ClientSettings::Get().ServerUrl;
    if (options->debugPanel) {
        Base::ClientSettings settings = Base::ClientSettings::Get();
        settings.ShowDebugPanel = true;
        Base::ClientSettings::Set(settings);
    }
    const std::string first = options->scene.empty() ? app::kFirstScene : options->scene;
    if (!app::StartClient(application, first)) {
        std::cerr << "Unknown scene '" << first << "'\n";
        return 2;
    }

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
    const auto maxFrameRate = static_cast<float>(Base::ClientSettings::Get().MaxFrameRate);
    if (script) {
        app::ScriptDriver driver(application, std::cout, std::cerr, recording, maxFrameRate);
        driver.verbose = options->verbose;
        code = driver.Run(*script);
    } else {
        const int frames = options->frames >= 0 ? options->frames : (application.Headless() ? 600 : -1);
        app::FrameClock(application, recording, maxFrameRate).Run(frames);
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
    return application.Exit(code);
}
