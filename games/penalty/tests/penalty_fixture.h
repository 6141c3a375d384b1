// A loaded penalty scene stepped by hand, with fakes behind the game's turn and sound doors, and swipes in
// screen pixels through the input layer.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/render_service.h"
#include "engine/scene/testing/test_world.h"
#include "games/penalty/ball.h"
#include "games/penalty/game.h"
#include "games/penalty/goal_keeper.h"
#include "games/penalty/goal_keeper_emotion.h"
#include "games/penalty/notification.h"
#include "games/penalty/penalty_world.h"
#include "games/penalty/scoreboard.h"
#include "games/penalty/touch_glass.h"
#include "games/penalty/ui.h"

namespace Penalty::test {

using Base::Network::GameTurnEntity;

inline std::shared_ptr<GameTurnEntity> Record(std::vector<int> state, bool finished = false) {
    auto r = std::make_shared<GameTurnEntity>();
    r->state = std::move(state);
    r->finished = finished;
    return r;
}

/// Answers each turn from a script of outcomes (1 goal, 0 not), as the emulation does: the played slot is set and
/// the record finishes at the first goal or at the last slot.
struct FakeTurns : Base::MiniGames::TurnService {
    std::shared_ptr<GameTurnEntity> start = Record({-1, -1, -1});
    std::vector<int> outcomes{0, 0, 0};
    /// When set, each answer is this record instead of the scripted one.
    std::shared_ptr<GameTurnEntity> fixedAnswer;
    bool failTurns = false;
    /// The record never says finished: the game must stop at its last slot on its own.
    bool neverFinish = false;
    std::vector<int> turns;
    std::vector<std::string> failures;
    int endGames = 0, backToMenu = 0, exitWindows = 0;
    std::shared_ptr<GameTurnEntity> current;

    std::shared_ptr<GameTurnEntity> StartGame(bool) override {
        current = start ? std::make_shared<GameTurnEntity>(*start) : nullptr;
        return current;
    }
    void DoTurn(int position, TurnCallback onComplete, std::function<void()> onError) override {
        turns.push_back(position);
        if (failTurns) {
            if (onError)
                onError();
            return;
        }
        if (fixedAnswer) {
            onComplete(fixedAnswer);
            return;
        }
        auto next = std::make_shared<GameTurnEntity>(*current);
        const int r = outcomes[static_cast<size_t>(position) % outcomes.size()];
        next->state[static_cast<size_t>(position)] = r;
        next->finished = !neverFinish && (r == 1 || position + 1 >= static_cast<int>(next->state.size()));
        current = next;
        onComplete(next);
    }
    void EndGame() override { ++endGames; }
    void FailTurn(const std::string& why) override { failures.push_back(why); }
    void BackToMainMenu() override { ++backToMenu; }
    void ShowExitWindow() override { ++exitWindows; }
};

struct FakeSounds : Base::MiniGames::SoundOutput {
    std::vector<std::string> played;
    void SoundPlay(const std::string& key) override { played.push_back(key); }
    void LoopPlay(const std::string& key, int) override { played.push_back("loop:" + key); }
    int Count(const std::string& key) const { return static_cast<int>(std::count(played.begin(), played.end(), key)); }
    int CountPrefix(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(played.begin(), played.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
    }
};

class PenaltyHarness {
public:
    explicit PenaltyHarness(uint32_t seed = 2024) : world(seed) {}

    engine::test::TestWorld world;
    std::shared_ptr<FakeTurns> turns = std::make_shared<FakeTurns>();
    std::shared_ptr<FakeSounds> sounds = std::make_shared<FakeSounds>();

    /// Loads the scene (optionally at a screen size) and runs its first frame.
    void Load(const char* name = "Penalty") {
        if (!world.Scenes().IsRegistered(name)) {
            world.Scenes().Register(name, [this](engine::Scene& s) {
                Game& g = BuildGameWorld(s);
                g.turnService = turns;
                g.soundOutput = sounds;
            });
        }
        auto op = world.Scenes().LoadSceneAsync(name);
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
    void Advance(float seconds) { world.Advance(seconds); }
    engine::Input& Input() { return engine::Input::Of(world); }
    glm::vec2 Screen() { return glm::vec2(engine::RenderService::Of(world).ScreenSize()); }

    /// A press at `from`, drags in `steps` frames to `to`, then a release there.
    void Swipe(glm::vec2 from, glm::vec2 to, int steps = 6) {
        Input().PointerDown(from);
        world.StepFrame();
        for (int i = 1; i <= steps; ++i) {
            Input().PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            world.StepFrame();
        }
        Input().PointerUp(to);
        world.StepFrame();
    }
    /// A swipe up from the middle of the screen, moved `sideways` pixels (positive: to the right).
    void KickUp(float sideways = 0.f) {
        const glm::vec2 from = Screen() * glm::vec2(0.5f, 0.3f);
        Swipe(from, from + glm::vec2(sideways, Screen().y * 0.2f));
    }
    /// Kicks up and waits for the kick's flight and reaction to finish.
    void KickAndWait(float sideways = 0.f) {
        KickUp(sideways);
        Advance(6.f);
    }

    Game& TheGame() { return *Game::GetInstance(); }
    Ball& TheBall() { return *Ball::GetInstance(); }
    GoalKeeper& Keeper() { return *GoalKeeper::GetInstance(); }
    GoalKeeperEmotion& Emotion() { return *GoalKeeperEmotion::GetInstance(); }
    std::string Current(engine::SkeletonAnimation* a) {
        auto e = a ? a->GetCurrent(0) : nullptr;
        return e ? e->Animation() : "";
    }
    std::string BallAnimation() { return Current(TheBall().animation.Get()); }
    std::string KeeperAnimation() { return Current(Keeper().animation.Get()); }
    std::string EmotionAnimation() { return Current(Emotion().animation.Get()); }
    std::string ScoreText() {
        engine::SceneObject* o = TheGame().playerScoreBoardObject.Get();
        auto* board = o ? o->GetComponent<Scoreboard>() : nullptr;
        return board && board->count ? board->count->text : "";
    }
    std::string NotificationText() {
        Notification* n = Notification::GetInstance();
        return n && n->notificationText ? n->notificationText->text : "";
    }
    bool NotificationShown() {
        engine::SceneObject* p = Notification::panel.Get();
        return p && p->ActiveSelf();
    }
};

class PenaltyTest : public ::testing::Test, public PenaltyHarness {};

} // namespace Penalty::test
