#include "minigame_framework/mini_game_scene.h"

#include "audio/audio_controller.h"
#include "base/localization.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "panels/waiting_panel.h"
#include "ui_kit/game_info_window.h"
#include "ui_kit/game_result_window.h"
#include "ui_kit/ui_bind.h"
#include "ui_kit/warning_window.h"
#include "ui_kit/widgets.h"

namespace Base::MiniGames {

MiniGameSceneTemplates& MiniGameSceneTemplates::Shared() {
    static MiniGameSceneTemplates shared = [] {
        MiniGameSceneTemplates t;
        t.GameInfoWindow = ::UI::Minigames::GameInfoWindow::MakeTemplate();
        t.WinWindow = UI::GameResultWindow::WinTemplate();
        t.LoseWindow = UI::GameResultWindow::LoseTemplate();
        t.WarningWindow = ::UI::WarningWindow::MakeTemplate();
        t.ExitWindow = ::UI::ExitWindow::MakeTemplate();
        t.WaitingPanel = WaitingPanel::Template();
        t.AudioController = Audio::AudioControllerTemplate();
        return t;
    }();
    return shared;
}

MiniGameFrame MakeMiniGameFrame(engine::Scene& scene) {
    MiniGameFrame frame;
    engine::SceneObject& canvas = scene.CreateObject("GameCanvas");
    ::UI::Widgets::RectOf(canvas);
    auto& frameCanvas = canvas.AddComponent<engine::ui::Canvas>();
    frameCanvas.sortingOrder = 10;
    // The shorter side decides the scale, as in the menu: the windows keep a finger's size on an upright phone.
    frameCanvas.referenceResolution = {720.f, 720.f};
    frame.Canvas = &canvas;
    engine::SceneObject& holder = scene.CreateObject("MiniGameController");
    auto& controller = holder.AddComponent<MiniGameController>();
    const auto& t = MiniGameSceneTemplates::Shared();
    controller.GameUIRoot = &canvas;
    controller.GameInfoWindow = t.GameInfoWindow;
    controller.WinWindowTemplate = t.WinWindow;
    controller.LoseWindowTemplate = t.LoseWindow;
    controller.WarningWindowTemplate = t.WarningWindow;
    controller.ExitWindowTemplate = t.ExitWindow;
    controller.WaitingPanelTemplate = t.WaitingPanel;
    controller.AudioControllerTemplate = t.AudioController;
    auto data = GameData::Load();
    if (data) {
        controller.MiniGamesDatas = data.value();
    } else {
        engine::Log::Error("Game data could not be loaded: " + data.error());
    }
    frame.Controller = &controller;
    return frame;
}

namespace {
// The first press takes a turn; the later turns follow by themselves until the record is finished (the air-strike
// and alien-gate games end after their single turn).
class PlaceholderGame : public BaseBehaviour {
public:
    engine::SceneObject* TurnButton = nullptr;
    engine::ui::Text* Status = nullptr;

    void StartGame() {
        auto* c = MiniGameController::Instance();
        if (!c)
            return;
        c->StartGame(true);
        if (TurnButton)
            TurnButton->SetActive(true);
        ::UI::Bind::SetText(Status, "Нажмите «Ход»");
    }
    void TakeTurn() {
        auto* c = MiniGameController::Instance();
        if (!c || !c->CurrentGameData())
            return;
        const auto type = c->CurrentGameData()->Type;
        auto self = HandleAs<PlaceholderGame>();
        // The tomb game sends the door it chose (0: left); the others the turn's index.
        const int position = type == Network::MinigameType::RelicHunter ? 0 : _turn;
        c->DoTurn(
            position,
            [self, type](std::shared_ptr<Network::GameTurnEntity> record) {
                PlaceholderGame* g = self.Get();
                if (!g || !record)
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
                    if (PlaceholderGame* again = self.Get())
                        again->TakeTurn();
                });
            },
            nullptr);
    }

private:
    int _turn = 0;
};
} // namespace

void BuildPlaceholderGameScene(engine::Scene& scene) {
    using namespace ::UI::Widgets;
    MiniGameFrame frame = MakeMiniGameFrame(scene);
    engine::ui::CreatePanel(*frame.Canvas, "Backdrop", Palette::Backdrop).raycastTarget = false;
    auto& game = frame.Canvas->AddComponent<PlaceholderGame>();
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
