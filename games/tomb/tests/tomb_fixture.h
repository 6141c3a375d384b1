// A loaded tomb scene stepped by hand, with fakes behind the game's turn and sound doors, and taps that reach the
// totems through the main camera as a player's would.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/ui/rect_transform.h"
#include "games/tomb/game.h"
#include "games/tomb/global.h"
#include "games/tomb/hero.h"
#include "games/tomb/moving_camera.h"
#include "games/tomb/tomb.h"
#include "games/tomb/tomb_world.h"
#include "games/tomb/trap.h"
#include "games/tomb/ui.h"
#include "minigame_framework/testing/game_harness.h"

namespace Sapper::test {

using Base::MiniGames::test::Record;
using Base::Network::GameTurnEntity;

/// A walk of `steps` steps with nothing played.
inline std::vector<int> Fresh(int steps) {
    return std::vector<int>(static_cast<size_t>(2 * steps), -1);
}

/// Turns stay in flight (as a paid turn on its way) until a test gives them an answer.
class TombHarness : public Base::MiniGames::test::GameHarness<Game> {
public:
    explicit TombHarness(uint32_t seed = 12345, glm::ivec2 screen = {1280, 720}) : GameHarness(seed) {
        engine::RenderService::Of(world).SetScreenSize(screen);
        turns->start = Record(Fresh(5));
    }

    /// The game data's steps, as the scene builder gives them (0: the level waits for StartGame).
    int previewSteps = 0;

    void Load() {
        LoadScene("RelicHunter", BuildGameWorld, [this](Game& g) { g.previewSteps = previewSteps; });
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

// Joins the harness to the fixture so that TEST_F bodies call its helpers directly. Tests that
// need another screen shape or several worlds create a TombHarness themselves.
class TombTest : public ::testing::Test, public TombHarness {};

} // namespace Sapper::test
