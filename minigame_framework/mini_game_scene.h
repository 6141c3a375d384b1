// The frame every mini-game scene shares: a game canvas and the mini-game controller with its window templates.
// Each game's scene builder calls MakeMiniGameFrame and then adds its own world.
#pragma once
#include <functional>

#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "minigame_framework/hud_tap_sounds.h"
#include "minigame_framework/mini_game_controller.h"

namespace Base::MiniGames {

/// The window templates every mini-game scene uses.
struct MiniGameSceneTemplates {
    engine::TemplatePtr GameInfoWindow;
    engine::TemplatePtr WinWindow;
    engine::TemplatePtr LoseWindow;
    engine::TemplatePtr WarningWindow;
    engine::TemplatePtr ExitWindow;
    engine::TemplatePtr WaitingPanel;
    engine::TemplatePtr AudioController;

    /// The shared set: the info, result, warning and exit windows, the waiting panel and the audio controller.
    static MiniGameSceneTemplates& Shared();
};

struct MiniGameFrame {
    engine::SceneObject* Canvas = nullptr;
    MiniGameController* Controller = nullptr;
    /// Taps for the game's own HUD buttons; a test may swap its sound output before the scene starts.
    HudTapSounds* Taps = nullptr;
};

/// A canvas "GameCanvas" (drawn above the game world) and the object "MiniGameController", which also gives the
/// game's own HUD buttons their tap sound when the scene starts.
MiniGameFrame MakeMiniGameFrame(engine::Scene& scene);

} // namespace Base::MiniGames
