// A loaded air-strike scene stepped by hand, with fakes behind the game's turn and sound doors.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "games/air_strike/air_strike_world.h"
#include "games/air_strike/enemy_base.h"
#include "games/air_strike/enemy_vehicle.h"
#include "games/air_strike/fighter.h"
#include "games/air_strike/game.h"
#include "games/air_strike/ground.h"
#include "games/air_strike/rocket.h"
#include "games/air_strike/ui.h"
#include "minigame_framework/testing/game_harness.h"

namespace Exterminator::test {

using Base::MiniGames::test::FakeSounds;
using Base::MiniGames::test::FakeTurns;
using Base::MiniGames::test::Record;

/// The scene and its fakes; tests use it through AirStrikeTest, whole scripted games directly.
class AirStrikeHarness : public Base::MiniGames::test::GameHarness<Game> {
public:
    explicit AirStrikeHarness(uint32_t seed = 12345) : GameHarness(seed) { FreshDoors(); }

    /// Fresh fakes for the next load: a new game of three unplayed bases whose turns fail through the error callback
    /// until a test gives them an answer.
    void FreshDoors() {
        turns = std::make_shared<FakeTurns>();
        sounds = std::make_shared<FakeSounds>();
        turns->start = Record({-1, -1, -1});
        turns->AnswerEvery(nullptr);
    }

    /// Loads the game's scene and runs its first frame (every Start).
    void Load() { LoadScene("Fighter", BuildGameWorld); }
    void LoadAndStart() {
        Load();
        Game::GetInstance()->StartGame();
        world.StepFrame();
    }
    /// Starts and waits for the ground to stop under the fighter, so the targets stand still.
    void StartAndArrive() {
        LoadAndStart();
        Advance(21.f);
        ASSERT_TRUE(Ground::GetInstance()->isReached);
    }

    engine::Input& Input() { return engine::Input::Of(world); }
    engine::Camera& Camera() { return *engine::Camera::Main(); }
    glm::vec2 ScreenOf(glm::vec3 world) { return glm::vec2(Camera().WorldToScreenPoint(world)); }

    /// A press at `at` held for `frames` frames of dt, released at `releaseAt` (the press point by default).
    void Hold(glm::vec2 at, int frames, float dt = 1.f / 60.f, std::optional<glm::vec2> releaseAt = {}) {
        Input().PointerDown(at);
        world.Step(dt);
        for (int i = 1; i < frames; ++i)
            world.Step(dt);
        Input().PointerUp(releaseAt.value_or(at));
        world.Step(dt);
    }

    Fighter& Plane() { return *Fighter::GetInstance(); }

    std::vector<EnemyBase*> Bases() { return world.FindObjectsOfType<EnemyBase>(); }
    EnemyBase* BaseWithId(int id) {
        for (EnemyBase* b : Bases())
            if (b->baseId == id)
                return b;
        return nullptr;
    }
    std::vector<EnemyVehicle*> Vehicles() { return world.FindObjectsOfType<EnemyVehicle>(); }
    std::vector<Rocket*> FlyingRockets() {
        std::vector<Rocket*> out;
        for (Rocket* r : world.FindObjectsOfType<Rocket>())
            if (r->IsLaunched())
                out.push_back(r);
        return out;
    }

    /// Fires straight at a world point and lets the rocket land and its object go.
    void FireAndLand(glm::vec3 target) {
        Plane().Fire(target);
        Advance(0.7f);
    }
    glm::vec3 Target(glm::vec3 p) const { return {p.x, p.y, static_cast<float>(Fighter::AIM_Z)}; }
};

class AirStrikeTest : public ::testing::Test, public AirStrikeHarness {};

} // namespace Exterminator::test
