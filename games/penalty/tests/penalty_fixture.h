// A loaded penalty scene stepped by hand, with fakes behind the game's turn and sound doors, and swipes in
// screen pixels through the input layer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/render_service.h"
#include "games/penalty/ball.h"
#include "games/penalty/game.h"
#include "games/penalty/goal_keeper.h"
#include "games/penalty/goal_keeper_emotion.h"
#include "games/penalty/notification.h"
#include "games/penalty/penalty_world.h"
#include "games/penalty/scoreboard.h"
#include "games/penalty/touch_glass.h"
#include "games/penalty/ui.h"
#include "minigame_framework/testing/game_harness.h"

namespace Penalty::test {

using Base::MiniGames::test::FakeSounds;
using Base::MiniGames::test::FakeTurns;
using Base::MiniGames::test::Record;
using Base::Network::GameTurnEntity;

class PenaltyHarness : public Base::MiniGames::test::GameHarness<Game> {
public:
    explicit PenaltyHarness(uint32_t seed = 2024) : GameHarness(seed) {
        turns->start = Record({-1, -1, -1});
        Outcomes({0, 0, 0});
    }

    /// Answers each kick from a script of outcomes (1 goal, 0 not), as the emulation does: the kick's slot is set and
    /// the record finishes at the first goal or at the last slot (never, with `finishes` off: the game must then
    /// stop at its last slot on its own).
    void Outcomes(std::vector<int> outcomes, bool finishes = true) {
        FakeTurns* door = turns.get();
        turns->answer = [door, outcomes = std::move(outcomes), finishes](int position) {
            auto next = std::make_shared<GameTurnEntity>(*door->current);
            const int r = outcomes[static_cast<size_t>(position) % outcomes.size()];
            next->state[static_cast<size_t>(position)] = r;
            next->finished = finishes && (r == 1 || position + 1 >= static_cast<int>(next->state.size()));
            return next;
        };
    }

    /// Loads the scene (under another name for a second load in one world) and runs its first frame.
    void Load(const char* name = "Penalty") { LoadScene(name, BuildGameWorld); }
    void LoadAndStart() {
        Load();
        Game::GetInstance()->StartGame();
        world.StepFrame();
    }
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
