// A loaded alien-gate scene stepped by hand, with fakes behind the game's turn and sound doors.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/camera_system.h"
#include "engine/device/gyroscope.h"
#include "engine/render/camera.h"
#include "engine/scene/testing/test_world.h"
#include "games/alien_gates/alien.h"
#include "games/alien_gates/alien_gates_world.h"
#include "games/alien_gates/game.h"
#include "games/alien_gates/gate.h"
#include "games/alien_gates/object_hub.h"
#include "games/alien_gates/ui.h"
#include "games/alien_gates/weapon.h"

namespace quasoid::test {

using Base::Network::GameTurnEntity;

// Builds a turn answer around the given state. An empty list makes an answer without a result
// slot, which the failed-turn test relies on.
inline std::shared_ptr<GameTurnEntity> Record(std::vector<int> state, bool finished = true) {
    auto r = std::make_shared<GameTurnEntity>();
    r->state = std::move(state);
    r->finished = finished;
    return r;
}

// Stands in for the turn service: it records the positions sent, counts the other calls and
// answers as its flags say. A test sets `answer`, `answerAtOnce` or `fail` before the turn is
// sent.
struct FakeTurns : Base::MiniGames::TurnService {
    std::shared_ptr<GameTurnEntity> answer = Record({1});
    bool answerAtOnce = true;
    bool fail = false;
    std::vector<int> turns;
    TurnCallback heldComplete;
    int starts = 0, endGames = 0, backToMenu = 0;

    std::shared_ptr<GameTurnEntity> StartGame(bool) override {
        ++starts;
        return Record({-1}, false);
    }
    void DoTurn(int position, TurnCallback onComplete, std::function<void()> onError) override {
        turns.push_back(position);
        // `fail` wins over `answerAtOnce`. In both cases the callback runs inside DoTurn, before
        // the caller gets control back. With neither set, the callback waits in heldComplete for
        // the test to call, and a second held turn replaces the first.
        if (fail) {
            onError();
        } else if (answerAtOnce) {
            onComplete(answer);
        } else {
            heldComplete = std::move(onComplete);
        }
    }
    void EndGame() override { ++endGames; }
    void BackToMainMenu() override { ++backToMenu; }
    void ShowExitWindow() override {}
};

// Logs sounds in call order instead of playing them. Count compares whole entries, so a loop is
// found by its key with the "loop:" prefix, not by the bare key.
struct FakeSounds : Base::MiniGames::SoundOutput {
    std::vector<std::string> played; // "loop:" + key for loops, "stop:" + channel for stops
    void SoundPlay(const std::string& key) override { played.push_back(key); }
    void LoopPlay(const std::string& key, int) override { played.push_back("loop:" + key); }
    void LoopStop(int channel) override { played.push_back("stop:" + std::to_string(channel)); }
    int Count(const std::string& key) const { return static_cast<int>(std::count(played.begin(), played.end(), key)); }
};

// Kept apart from the gtest fixture so that a test can also build harnesses as plain local
// objects, each with its own world and seed, as the determinism test does twice in one test.
class AlienGatesHarness {
public:
    // The camera system gets an empty device list, and the gyroscope takes the desktop source,
    // whose angles a test can set to aim the view.
    explicit AlienGatesHarness(uint32_t seed = 4242) : world(seed) {
        engine::CameraSystem::Instance().SetV4l2Devices({});
        engine::Gyroscope::Instance().Configure(engine::Gyroscope::Source::Desktop);
    }
    // The gyroscope is a singleton that outlives the harness, so its source is put back for
    // whatever runs next.
    ~AlienGatesHarness() { engine::Gyroscope::Instance().Configure(engine::Gyroscope::Source::None); }

    engine::test::TestWorld world;
    std::shared_ptr<FakeTurns> turns = std::make_shared<FakeTurns>();
    std::shared_ptr<FakeSounds> sounds = std::make_shared<FakeSounds>();

    void Load() {
        // Registered once per world, so Load can be called again. The builder captures this
        // harness and reads `turns` and `sounds` when the scene is built; fakes replaced after
        // that do not reach the game.
        if (!world.Scenes().IsRegistered("AlienInvasion")) {
            world.Scenes().Register("AlienInvasion", [this](engine::Scene& s) {
                Game& g = BuildGameWorld(s);
                g.turnService = turns;
                g.soundOutput = sounds;
            });
        }
        auto op = world.Scenes().LoadSceneAsync("AlienInvasion");
        // Ten frames at most, so a load that never finishes fails the assertion below instead of
        // hanging the test.
        for (int i = 0; i < 10 && !op->IsDone(); ++i)
            world.StepFrame();
        ASSERT_TRUE(op->IsDone());
        world.StepFrame();
        ASSERT_NE(Game::Instance(), nullptr);
    }
    void LoadAndStart() {
        Load();
        Game::Instance()->StartGame();
        world.StepFrame();
    }
    Game& TheGame() { return *Game::Instance(); }
    Weapon& Guns() { return *TheGame().weapon.Get(); }
    UI& Hud() { return *UI::Instance(); }
    void Advance(float seconds) { world.Advance(seconds); }
    std::vector<Alien*> Aliens() { return world.FindObjectsOfType<Alien>(); }
    std::vector<Gate*> Gates() { return world.FindObjectsOfType<Gate>(); }

    /// Puts a fresh alien straight ahead of the view, where the next shot goes.
    Alien& AlienAhead(float distance = 300.f) {
        engine::Camera* cam = engine::Camera::Main();
        // Worked out before the frame below is stepped, so the alien is put back on the point the
        // camera faced at the call.
        const glm::vec3 at = cam->Node().Position() + cam->Node().Forward() * distance;
        engine::SceneObject* o = ObjectHub::GetInstance()->Get(ObjectHub::ObjectType::ALIEN);
        o->SetActive(true);
        o->GetTransform().SetPosition(at);
        // The pooled object comes without its Alien; each use adds one, for which the hub reserved
        // room.
        Alien& a = o->AddComponent<Alien>();
        // Lets the new component run once. That frame may move the alien, which is why the
        // position is set a second time.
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
    int LogCount(const std::string& fragment) const {
        int n = 0;
        // Counts matching lines, not matches: a line that holds the fragment twice adds 1.
        for (const auto& l : world.log.Lines())
            n += l.text.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
};

class AlienGatesTest : public ::testing::Test, public AlienGatesHarness {};

} // namespace quasoid::test
