/*
 * Builds the parts mini-game scenes share: a canvas, a controller wired with window templates, the
 * game data and tap sounds. The templates are made once and kept in one static set, from which
 * each new controller takes its own pointers. The returned frame holds plain pointers to objects
 * created in the given scene, so they are of use only while those objects live. StartGameAction is
 * left for the caller to set.
 */
#include "minigame_framework/mini_game_scene.h"

#include "audio/audio_controller.h"
#include "base/localization.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "minigame_framework/controller_services.h"
#include "minigame_framework/hud_tap_sounds.h"
#include "panels/waiting_panel.h"
#include "ui_kit/game_info_window.h"
#include "ui_kit/game_result_window.h"
#include "ui_kit/ui_bind.h"
#include "ui_kit/warning_window.h"
#include "ui_kit/widgets.h"

namespace Base::MiniGames {

MiniGameSceneTemplates& MiniGameSceneTemplates::Shared() {
    // The lambda runs on the first call only; later calls return the same object. The reference is
    // mutable, so a changed entry reaches frames made afterwards, while controllers already wired
    // keep the pointers they copied.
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

MiniGameFrame MakeMiniGameFrame(engine::Scene& scene, const std::vector<std::string>& gameAssets) {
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
    // A failed load does not stop the build: the error is logged, MiniGamesDatas keeps its initial
    // value, and the caller still gets a frame with a controller.
    auto data = GameData::Load(gameAssets);
    if (data) {
        controller.MiniGamesDatas = data.value();
    } else {
        engine::Log::Error("Game data could not be loaded: " + data.error());
    }
    frame.Controller = &controller;
    auto& taps = holder.AddComponent<HudTapSounds>();
    taps.soundOutput = std::make_shared<AudioSoundOutput>();
    taps.skip = &canvas;
    frame.Taps = &taps;
    return frame;
}

} // namespace Base::MiniGames
