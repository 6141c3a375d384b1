// bonus-arcade: the client. Starts the loading scene (which loads the menu) in a window, or headless; runs a
// test script when given one.
#include <fstream>
#include <iostream>
#include <random>

#include "app/launch_options.h"
#include "app/scene_registry.h"
#include "app/script_driver.h"
#include "core/game/game_system.h"
#include "engine/app/application.h"
#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/prefs.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = app::ParseCommandLine(argc, argv, exitCode);
    if (!options)
        return exitCode;

    engine::Random::InitState(options->seed ? *options->seed : std::random_device{}());
    const std::filesystem::path prefs =
        options->prefsDir.empty() ? engine::Prefs::DefaultDirectory() : std::filesystem::path(options->prefsDir);
    if (prefs.empty()) {
        engine::Log::Warning("No preferences folder: settings are kept for this run only");
    } else {
        engine::Prefs::Open(prefs);
    }

    engine::Application application({.headless = options->headless, .size = options->size});
    engine::World& world = application.GetWorld();
    Base::GameSystem::NetworkSettings.ServerUrl = options->serverUrl;
    if (!application.Headless()) {
        // Headless runs and tests keep the silent backend, which still tracks clip time.
        world.GetService<engine::AudioService>().UseBackend(engine::CreateAudioBackend(true));
    }
    app::RegisterScenes(world.Scenes());
    const std::string first = options->scene.empty() ? app::kFirstScene : options->scene;
    if (!world.Scenes().IsRegistered(first)) {
        std::cerr << "Unknown scene '" << first << "'\n";
        return 2;
    }
    world.Scenes().LoadSceneAsync(first);

    int code = 0;
    if (!options->script.empty()) {
        std::ifstream script(options->script);
        if (!script) {
            std::cerr << "Cannot read the script '" << options->script << "'\n";
            return 2;
        }
        app::ScriptDriver driver(application, std::cout, std::cerr);
        code = driver.Run(script, options->script);
    } else {
        const int frames = options->frames >= 0 ? options->frames : (application.Headless() ? 600 : -1);
        application.Run(frames);
    }
    if (!options->screenshot.empty() && !application.Screenshot(options->screenshot) && code == 0)
        code = 1;
    return code;
}
