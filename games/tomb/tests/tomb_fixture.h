// A loaded tomb scene stepped by hand, with fakes behind the game's turn and sound doors, and taps that reach the
// totems through the main camera as a player's would.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/scene/testing/test_world.h"
#include "engine/ui/rect_transform.h"
#include "games/tomb/game.h"
#include "games/tomb/global.h"
#include "games/tomb/hero.h"
#include "games/tomb/moving_camera.h"
#include "games/tomb/tomb.h"
#include "games/tomb/tomb_world.h"
#include "games/tomb/trap.h"
#include "games/tomb/ui.h"

namespace Sapper::test {

using Base::Network::GameTurnEntity;

inline std::shared_ptr<GameTurnEntity> Record(std::vector<int> state, bool finished = false, int bonus = 0) {
    auto r = std::make_shared<GameTurnEntity>();
    r->state = std::move(state);
    r->finished = finished;
    r->bonusPrize = bonus;
    return r;
}
inline std::vector<int> Fresh(int steps) {
    return std::vector<int>(static_cast<size_t>(2 * steps), -1);
}

struct FakeTurns : Base::MiniGames::TurnService {
    std::shared_ptr<GameTurnEntity> start = Record(Fresh(5));
    /// Answers a turn inside DoTurn; null: the turn is kept pending (as a paid turn in flight).
    std::function<std::shared_ptr<GameTurnEntity>(int position)> answer;
    std::vector<int> turns;
    int endGames = 0, startGames = 0;

    std::shared_ptr<GameTurnEntity> StartGame(bool) override {
        ++startGames;
        return start;
    }
    void DoTurn(int position, TurnCallback onComplete, std::function<void()>) override {
        turns.push_back(position);
        if (answer)
            onComplete(answer(position));
    }
    void EndGame() override { ++endGames; }
    void BackToMainMenu() override {}
    void ShowExitWindow() override {}
};

struct FakeSounds : Base::MiniGames::SoundOutput {
    std::vector<std::string> played;
    void SoundPlay(const std::string& key) override { played.push_back(key); }
    void LoopPlay(const std::string& key, int) override { played.push_back("loop:" + key); }
    int Count(const std::string& key) const { return static_cast<int>(std::count(played.begin(), played.end(), key)); }
};

class TombHarness {
public:
    explicit TombHarness(uint32_t seed = 12345, glm::ivec2 screen = {1280, 720}) : world(seed) {
        engine::RenderService::Of(world).SetScreenSize(screen);
    }

    engine::test::TestWorld world;
    std::shared_ptr<FakeTurns> turns = std::make_shared<FakeTurns>();
    std::shared_ptr<FakeSounds> sounds = std::make_shared<FakeSounds>();
    /// The game data's steps, as the scene builder gives them (0: the level waits for StartGame).
    int previewSteps = 0;

    void Load() {
        world.Scenes().Register("RelicHunter", [this](engine::Scene& s) {
            Game& g = BuildGameWorld(s);
            g.turnService = turns;
            g.soundOutput = sounds;
            g.previewSteps = previewSteps;
        });
        auto op = world.Scenes().LoadSceneAsync("RelicHunter");
        for (int i = 0; i < 10 && !op->IsDone(); ++i)
            world.StepFrame();
        ASSERT_TRUE(op->IsDone());
        world.StepFrame();
        ASSERT_NE(Game::GetInstance(), nullptr);
    }
    /// Loads and starts from `start`.
    void Start(std::vector<int> start, bool finished = false, int bonus = 0) {
        turns->start = Record(std::move(start), finished, bonus);
        Load();
        G().StartGame();
        world.StepFrame();
    }
    /// Starts a fresh walk and waits for the fly-over and the hero's walk-in to end.
    void StartFreshAndWait(int steps = 5) {
        Start(Fresh(steps));
        Advance(4.2f);
        ASSERT_EQ(G().gameState, GameState::Idle);
    }

    Game& G() { return *Game::GetInstance(); }
    Tomb& TombPart() { return *G().Part<Tomb>(LogicPart::Tomb); }
    Trap& TrapPart() { return *G().Part<Trap>(LogicPart::Trap); }
    Hero& HeroPart() { return *G().Part<Hero>(LogicPart::Hero); }
    MovingCamera& Cam() { return *MovingCamera::Instance(); }
    UI& Hud() { return *UI::Instance(); }
    void Advance(float seconds) { world.Advance(seconds); }

    /// A press and release on the totem of `step` (0 left, 1 right) where the camera shows it.
    void TapTotem(int step, int side) {
        auto& list = side == 0 ? TombPart().leftTombs : TombPart().rightTombs;
        engine::SceneObject* totem = list.at(static_cast<size_t>(step)).Get()->GetSceneObject().Parent();
        const glm::vec3 p = totem->GetTransform().Position() + glm::vec3(0.f, 1.9f, 0.f);
        const glm::vec2 screen(engine::Camera::Main()->WorldToScreenPoint(p));
        engine::Input::Of(world).PointerDown(screen);
        world.StepFrame();
        engine::Input::Of(world).PointerUp(screen);
        world.StepFrame();
    }
    static std::string StateOf(const engine::Handle<engine::Animator>& a) {
        return a.Get() ? a.Get()->CurrentStateName() : "gone";
    }
    std::string Moves() { return Hud().movesText.Get()->text; }
    std::string Bonus() { return Hud().bonusText.Get()->text; }
    bool PrizeButtonShown() { return Hud().getPrizeBtn.Get()->ActiveSelf(); }
    /// A press and release on a HUD element where the screen shows it.
    void TapUi(engine::SceneObject& element) {
        const glm::vec2 at = element.GetComponent<engine::ui::RectTransform>()->ScreenCenter();
        engine::Input::Of(world).PointerDown(at);
        world.StepFrame();
        engine::Input::Of(world).PointerUp(at);
        world.StepFrame();
    }
    /// Children of the game's root made from the template named `name`.
    int CountOf(const std::string& name) {
        int n = 0;
        engine::SceneObject& root = G().GetSceneObject();
        for (int i = 0; i < root.ChildCount(); ++i)
            n += root.GetChild(i).Name() == name ? 1 : 0;
        return n;
    }
};

class TombTest : public ::testing::Test, public TombHarness {};

} // namespace Sapper::test
