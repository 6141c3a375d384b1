// Game: the tomb game's driver. It lays the level out from the controller's start record, turns a tap on a totem
// into a turn, reads the answer (the side's value in the last played pair), has every part play it, and ends the
// game once the record says so.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"
#include "games/tomb/logic_base.h"
#include "minigame_framework/turn_service.h"

namespace Sapper {

class UI;
class MovingCamera;
class Tomb;

enum class GameState : int32_t {
    Null = 0,
    Load = 1,
    Start = 2,
    Idle = 3,
    AnimatingStart = 4,
    AnimatingRun = 5,
    AnimatingWin = 6,
    AnimatingLose = 7,
    Finished = 8,
};

class Game : public engine::SceneSingleton<Game> {
public:
    /// Where turns go and where sounds come out; set by the scene builder (or a test).
    std::shared_ptr<Base::MiniGames::TurnService> turnService;
    std::shared_ptr<Base::MiniGames::SoundOutput> soundOutput;

    engine::Handle<UI> ui;
    engine::Handle<MovingCamera> camera;
    /// While set, taps on totems are ignored.
    bool isPause = false;
    /// The parts in the order they were added; every broadcast walks them so.
    std::vector<std::pair<LogicPart, std::shared_ptr<LogicBase>>> logicParts;
    GameState gameState = GameState::Null;
    float gameStateTimer = 0.f;
    /// Steps completed according to the last record received.
    int lastPos = 0;
    /// Steps of a walk (the game data's): the level is laid out with them as soon as the game loads, so the info
    /// window shows over the corridor rather than over an empty screen. 0 leaves the level to StartGame.
    int previewSteps = 0;

    static Game* GetInstance() { return Instance(); }

    /// The controller's start action: lays the level out from the start record. Only a loaded game that has not
    /// started yet starts; a second call is ignored.
    void StartGame();
    /// Ends the game at once and asks for the result; nothing more once the game is over.
    void StopGame();
    void SetIsPause(bool value) { isPause = value; }

    /// Completed steps: pairs from the start while neither entry is -1.
    static int GetCurrentPos(const std::vector<int>& state);
    /// Seconds a timed state lasts before the next one (0 for the others).
    static float StateLength(GameState state);

    template <class T> T* Part(LogicPart key) const {
        for (const auto& [k, part] : logicParts)
            if (k == key)
                return static_cast<T*>(part.get());
        return nullptr;
    }

    /// The tap callback handed to the totems: 0 the left one, 1 the right one.
    void OnUserTombSelect(int position);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetState(GameState state);
    void LayOutLevel();
    /// Builds the level's parts for `size` steps once, and places them at step `pos`.
    void BuildParts(int size, int pos);
    void OnTurnComplete(int position, const std::shared_ptr<Base::Network::GameTurnEntity>& record);

    int _builtSteps = 0;
};

} // namespace Sapper
