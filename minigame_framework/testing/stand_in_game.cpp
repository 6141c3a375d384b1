// The stand-in game the framework's tests play: it takes the first turn on a press and plays the rest by itself,
// one a second, until the record is finished.
#include "minigame_framework/testing/stand_in_game.h"

#include "engine/core/guard.h"
#include "minigame_framework/mini_game_scene.h"
#include "ui_kit/ui_bind.h"
#include "ui_kit/widgets.h"

namespace Base::MiniGames {

namespace {
// The first press takes a turn; the later turns follow by themselves until the record is finished (the air-strike
// and alien-gate games end after their single turn).
class StandInGame : public BaseBehaviour {
public:
    engine::SceneObject* TurnButton = nullptr;
    engine::ui::Text* Status = nullptr;

    void StartGame() {
        auto* c = MiniGameController::Instance();
        if (engine::Expected(!c))
            return;
        c->StartGame(true);
        if (TurnButton)
            TurnButton->SetActive(true);
        ::UI::Bind::SetText(Status, "Нажмите «Ход»");
    }
    void TakeTurn() {
        auto* c = MiniGameController::Instance();
        if (engine::Expected(!c || !c->CurrentGameData()))
            return;
        const auto type = c->CurrentGameData()->Type;
        auto self = HandleAs<StandInGame>();
        // The tomb game sends the door it chose (0: left); the others the turn's index.
        const int position = type == Network::MinigameType::RelicHunter ? 0 : _turn;
        c->DoTurn(
            position,
            [self, type](std::shared_ptr<Network::GameTurnEntity> record) {
                StandInGame* g = self.Get();
                if (engine::Expected(!g || !record))
                    return;
                const int result = record->Result(type, type == Network::MinigameType::RelicHunter ? 0 : g->_turn);
                ::UI::Bind::SetText(g->Status, result > 0 ? "Ход выигран" : "Ход проигран");
                ++g->_turn;
                const bool single =
                    type == Network::MinigameType::Fighter || type == Network::MinigameType::AlienInvasion;
                if (g->TurnButton)
                    g->TurnButton->SetActive(false);
                if (record->finished || single) {
                    if (auto* c2 = MiniGameController::Instance())
                        c2->EndGame();
                    return;
                }
                // The stand-in plays the remaining turns by itself, one a second, until the record is finished.
                DoSomethingAfterDelay(*g, 1.f, [self] {
                    if (StandInGame* again = self.Get())
                        again->TakeTurn();
                });
            },
            nullptr);
    }

private:
    int _turn = 0;
};
} // namespace

void BuildStandInGameScene(engine::Scene& scene) {
    using namespace ::UI::Widgets;
    MiniGameFrame frame = MakeMiniGameFrame(scene, GameData::DefaultAssetPaths());
    engine::ui::CreatePanel(*frame.Canvas, "Backdrop", Palette::Backdrop).raycastTarget = false;
    auto& game = frame.Canvas->AddComponent<StandInGame>();
    game.Status = &Label(*frame.Canvas, "StatusText", scene.Name(), 44, {0, 120}, {900, 80});
    auto* self = &game;
    auto& turn = ActionButton(*frame.Canvas, "TakeTurn", "Ход", {0, -40}, {320, 90}, Palette::Positive);
    turn.onClick.AddListener([self] { self->TakeTurn(); });
    game.TurnButton = &turn.GetSceneObject();
    game.TurnButton->SetActive(false);
    auto* controller = frame.Controller;
    auto& exit = ActionButton(*frame.Canvas, "ShowExitWindow", "\xC3\x97", {0, 0}, {76, 76}, Palette::Secondary);
    Place(exit.GetSceneObject(), {1.f, 1.f}, {-60, -60}, {76, 76});
    exit.onClick.AddListener([controller] { controller->ShowExitWindow(); });
    controller->StartGameAction = [self] { self->StartGame(); };
}

} // namespace Base::MiniGames
