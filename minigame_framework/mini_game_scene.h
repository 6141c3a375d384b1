// The frame every mini-game scene shares: a game canvas and the mini-game controller with its window templates.
// A game's scene builder is one call of BuildMiniGameScene with its world builder; MakeMiniGameFrame is the frame
// alone, for a scene that plays no game of the usual shape.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "minigame_framework/controller_services.h"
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
/// game's own HUD buttons their tap sound when the scene starts. The controller knows the games of `gameAssets`
/// (it finds the scene's own by its name).
MiniGameFrame MakeMiniGameFrame(engine::Scene& scene, const std::vector<std::string>& gameAssets);

/// A game's scene as BuildMiniGameScene leaves it, for what a game adds beyond the usual.
template <class GameT> struct MiniGameScene {
    MiniGameFrame Frame;
    GameT& Game;
};

/// A game's scene as the client loads it: the frame (knowing the game's data asset `gameAsset`), the world
/// `buildWorld` makes, the controller and the audio controller behind the game's two doors, and the controller's
/// start action starting the game as long as it lives.
template <class GameT>
MiniGameScene<GameT> BuildMiniGameScene(engine::Scene& scene, const std::string& gameAsset,
                                        GameT& (*buildWorld)(engine::Scene&)) {
    const MiniGameFrame frame = MakeMiniGameFrame(scene, {gameAsset});
    GameT& game = buildWorld(scene);
    game.turnService = std::make_shared<ControllerTurnService>();
    game.soundOutput = std::make_shared<AudioSoundOutput>();
    frame.Controller->StartGameAction = [handle = game.template HandleAs<GameT>()] {
        if (GameT* g = handle.Get())
            g->StartGame();
    };
    return {frame, game};
}

} // namespace Base::MiniGames
