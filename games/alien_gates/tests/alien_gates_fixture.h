// A loaded alien-gate scene stepped by hand, with fakes behind the game's turn and sound doors.
#pragma once
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/camera_system.h"
#include "engine/device/gyroscope.h"
#include "engine/render/camera.h"
#include "games/alien_gates/alien.h"
#include "games/alien_gates/alien_gates_world.h"
#include "games/alien_gates/game.h"
#include "games/alien_gates/gate.h"
#include "games/alien_gates/object_hub.h"
#include "games/alien_gates/ui.h"
#include "games/alien_gates/weapon.h"
#include "minigame_framework/testing/game_harness.h"

namespace quasoid::test {

using Base::MiniGames::test::Record;

/// Every turn is answered at once with a hit, a record that finishes the game, until a test says otherwise.
class AlienGatesHarness : public Base::MiniGames::test::GameHarness<Game> {
public:
    explicit AlienGatesHarness(uint32_t seed = 4242) : GameHarness(seed) {
        engine::CameraSystem::Instance().SetV4l2Devices({});
        engine::Gyroscope::Instance().Configure(engine::Gyroscope::Source::Desktop);
        turns->AnswerEvery(Record({1}, true));
    }
    ~AlienGatesHarness() { engine::Gyroscope::Instance().Configure(engine::Gyroscope::Source::None); }

    void Load() { LoadScene("AlienInvasion", BuildGameWorld); }
    void LoadAndStart() {
        Load();
        Game::Instance()->StartGame();
        world.StepFrame();
    }
    Game& TheGame() { return *Game::Instance(); }
    Weapon& Guns() { return *TheGame().weapon.Get(); }
    UI& Hud() { return *UI::Instance(); }
    std::vector<Alien*> Aliens() { return world.FindObjectsOfType<Alien>(); }
    std::vector<Gate*> Gates() { return world.FindObjectsOfType<Gate>(); }

    /// Puts a fresh alien straight ahead of the view, where the next shot goes.
    Alien& AlienAhead(float distance = 300.f) {
        engine::Camera* cam = engine::Camera::Main();
        const glm::vec3 at = cam->Node().Position() + cam->Node().Forward() * distance;
        engine::SceneObject* o = ObjectHub::GetInstance()->Get(ObjectHub::ObjectType::ALIEN);
        o->SetActive(true);
        o->GetTransform().SetPosition(at);
        Alien& a = o->AddComponent<Alien>();
        world.StepFrame();
        // Parked: every waypoint where it is and guns that hit nothing, so it hovers in the sights for 12 s and
        // only the test hurts the player.
        o->GetTransform().SetPosition(at);
        for (auto& p : a.points)
            p = at;
        for (auto* gun : {a.shotFxLeft.Get(), a.shotFxRight.Get()})
            gun->collisionEnabled = false;
        return a;
    }
};

class AlienGatesTest : public ::testing::Test, public AlienGatesHarness {};

} // namespace quasoid::test
