// A game's real scene run on its own, with no root object, so its controller decides the turns on the device: for the
// games' scene tests.
#pragma once
#include "minigame_framework/mini_game_controller.h"

#include <string>
#include <utility>

#include "engine/scene/scene_manager.h"
#include "engine/scene/testing/test_world.h"
#include "engine/ui/button.h"

namespace Base::MiniGames::test {

/// Registers `scene` with `build`, loads it and runs the frames its info window takes to show. The scene's
/// controller, or null (and a failed test) if it made none or is not in training.
inline MiniGameController* LoadTrainingScene(engine::test::TestWorld& world, const std::string& scene,
                                             engine::SceneBuilder build) {
    world.Scenes().Register(scene, std::move(build));
    world.Scenes().LoadSceneAsync(scene);
    world.Frames(4);
    MiniGameController* controller = MiniGameController::Instance();
    EXPECT_NE(controller, nullptr) << scene;
    EXPECT_TRUE(controller && controller->IsItTraining()) << scene;
    return controller;
}

/// Presses the info window's start button, as the player does: the window closes (it would take the taps) and the
/// game starts. False if no such button is shown.
inline bool PressStart(engine::test::TestWorld& world) {
    bool pressed = false;
    for (engine::ui::Button* b : world.FindObjectsOfType<engine::ui::Button>()) {
        if (b->GetSceneObject().Name() == "StartButtonPressed") {
            b->Click();
            pressed = true;
        }
    }
    world.Frames(2);
    return pressed;
}

} // namespace Base::MiniGames::test
