#include "app/client_start.h"

#include "app/scene_registry.h"
#include "engine/audio/audio_service.h"
#include "engine/device/gyroscope.h"
#include "engine/storage/prefs.h"

namespace app {

bool StartClient(engine::Application& application, const std::string& firstScene) {
    engine::World& world = application.GetWorld();
    // Settings changed within a frame (a slider drag) are written once, at the end of that frame, and at exit.
    engine::Prefs::SetDeferredWrites(true);
    world.AddSystem(engine::Phase::LateUpdate, [](float) { engine::Prefs::Flush(); });
    if (!application.Headless()) {
        // Headless runs and tests keep the silent backend, which still tracks clip time. Nothing sounds before
        // the first screen takes input, so the device starts opening once that screen is shown, on a worker
        // thread: opening takes a while when no sound card or a slow sound server answers.
        application.AfterFirstPresent([&world] { world.GetService<engine::AudioService>().OpenDevice(); });
    }
    // A window looks for the device's gyroscope sensor and else lets the mouse and arrow keys steer; a headless
    // run never opens SDL's sensors, and scripts steer it with their gyro verb.
    if (application.Headless())
        engine::Gyroscope::Instance().Configure(engine::Gyroscope::Source::Desktop);
    else
        engine::Gyroscope::Instance().Probe(true);
    RegisterScenes(world.Scenes());
    if (!world.Scenes().IsRegistered(firstScene))
        return false;
    world.Scenes().LoadSceneAsync(firstScene);
    if (firstScene == kFirstScene) {
        // The loading scene only leads to the menu: while it is loaded or loading, or a load is under way, nothing
        // is worth showing.
        engine::SceneManager& scenes = world.Scenes();
        application.HoldPresents(
            [&scenes] { return scenes.IsLoading() || scenes.GetActiveScene().Name() == kFirstScene; },
            kUnshownStartSeconds);
    }
    return true;
}

} // namespace app
