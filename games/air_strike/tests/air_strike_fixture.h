// A loaded air-strike scene stepped by hand, with fakes behind the game's turn and sound doors.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/scene/testing/test_world.h"
#include "games/air_strike/air_strike_world.h"
#include "games/air_strike/enemy_base.h"
#include "games/air_strike/enemy_vehicle.h"
#include "games/air_strike/fighter.h"
#include "games/air_strike/game.h"
#include "games/air_strike/ground.h"
#include "games/air_strike/rocket.h"
#include "games/air_strike/ui.h"

namespace Exterminator::test {

using Base::Network::GameTurnEntity;

inline std::shared_ptr<GameTurnEntity> Record(std::vector<int> state, bool finished = false) {
    auto r = std::make_shared<GameTurnEntity>();
    r->state = std::move(state);
    r->finished = finished;
    return r;
}

struct FakeTurns : Base::MiniGames::TurnService {
    std::shared_ptr<GameTurnEntity> start = Record({-1, -1, -1});
    /// When set, a turn is answered inside DoTurn with `answer` (null answer: the error callback); otherwise the
    /// callbacks are kept for the test to call.
    bool answerAtOnce = true;
    std::shared_ptr<GameTurnEntity> answer;
    std::vector<int> turns;
    TurnCallback heldComplete;
    std::function<void()> heldError;
    int endGames = 0, backToMenu = 0, exitWindows = 0;

    std::shared_ptr<GameTurnEntity> StartGame(bool) override { return start; }
    void DoTurn(int position, TurnCallback onComplete, std::function<void()> onError) override {
        turns.push_back(position);
        if (!answerAtOnce) {
            heldComplete = std::move(onComplete);
            heldError = std::move(onError);
        } else if (answer) {
            onComplete(answer);
        } else if (onError) {
            onError();
        }
    }
    void EndGame() override { ++endGames; }
    void BackToMainMenu() override { ++backToMenu; }
    void ShowExitWindow() override { ++exitWindows; }
};

struct FakeSounds : Base::MiniGames::SoundOutput {
    std::vector<std::string> played; // "loop:" + key for loops
    void SoundPlay(const std::string& key) override { played.push_back(key); }
    void LoopPlay(const std::string& key, int) override { played.push_back("loop:" + key); }
    int Count(const std::string& key) const { return static_cast<int>(std::count(played.begin(), played.end(), key)); }
};

/// The scene and its fakes; tests use it through AirStrikeTest, whole scripted games directly.
class AirStrikeHarness {
public:
    explicit AirStrikeHarness(uint32_t seed = 12345) : world(seed) {}

    engine::test::TestWorld world;
    std::shared_ptr<FakeTurns> turns = std::make_shared<FakeTurns>();
    std::shared_ptr<FakeSounds> sounds = std::make_shared<FakeSounds>();

    /// Loads the game's scene and runs its first frame (every Start).
    void Load() {
        if (!world.Scenes().IsRegistered("Fighter")) {
            world.Scenes().Register("Fighter", [this](engine::Scene& s) {
                Game& g = BuildGameWorld(s);
                g.turnService = turns;
                g.soundOutput = sounds;
            });
        }
        auto op = world.Scenes().LoadSceneAsync("Fighter");
        for (int i = 0; i < 10 && !op->IsDone(); ++i)
            world.StepFrame();
        ASSERT_TRUE(op->IsDone());
        world.StepFrame();
        ASSERT_NE(Game::GetInstance(), nullptr);
    }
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

    void Advance(float seconds) { world.Advance(seconds); }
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
    int LogCount(const std::string& fragment) const {
        int n = 0;
        for (const auto& l : world.log.Lines())
            n += l.text.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
};

class AirStrikeTest : public ::testing::Test, public AirStrikeHarness {};

} // namespace Exterminator::test
