// Game: the air-strike scene driver. It starts the game from the controller's record, counts the score, sends
// the first destroyed base as the game's one turn, shows the verdict and ends the game. It also holds the small
// class-wide services of the game: delayed calls, the re-seeded random draws and sound by name.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"
#include "games/air_strike/state.h"
#include "minigame_framework/game_services.h"
#include "minigame_framework/turn_service.h"

namespace Exterminator {

class UI;
class Ground;
class Clouds;
class Fighter;

/// Its class-wide services (Exit, Defer, Randomize, OneOrTwo) are the kit's GameServices.
class Game : public engine::SceneSingleton<Game>, public Base::MiniGames::GameServices<Game> {
public:
    /// Set true by the first StartGame of the process run and never cleared; sounds are silent before it.
    static inline bool isSoundEnabled = false;
    /// The ground's node; explosions are created under it so that they move with the ground.
    static inline engine::Handle<engine::SceneObject> GROUND;

    /// Where turns go and where sounds come out; set by the scene builder (or a test).
    std::shared_ptr<Base::MiniGames::TurnService> turnService;
    std::shared_ptr<Base::MiniGames::SoundOutput> soundOutput;

    engine::Handle<UI> ui;
    engine::Handle<Ground> ground;
    engine::Handle<Clouds> clouds;
    engine::Handle<Fighter> fighter;
    /// A base has been destroyed in this game; the turn has been (or is being) sent.
    bool isBaseDestroyed = false;

    static Game* GetInstance() { return Instance(); }
    /// The game record; reset when a game scene starts.
    static State& GetState();

    /// The controller's start action: spawns the targets from the record and sets everything moving. A scene
    /// plays one game: a second call is ignored.
    void StartGame();
    /// True for 49 of the 100 draws.
    static bool TrueOrFalse() { return !DrawAtMostFifty(); }
    template <class T> static T PickOneFromTwo(T first, T second) { return DrawAtMostFifty() ? first : second; }
    /// "Fighter_" + soundName, as a loop or a one-shot; silent before the first StartGame.
    static void PlaySound(const std::string& soundName, bool isLoop);

    void OnBaseDestroyed(int baseId);
    void OnVehicleDestroyed(int score);
    void OnDestinationReached();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void IncreaseScore(int delta);
    void SendTurn(int baseId);
    void OnTurnComplete(int baseId, const std::shared_ptr<Base::Network::GameTurnEntity>& record);
    void OnTurnError();

    int _destinationSubscription = 0;
    bool _started = false;
    static State& StateRecord();
};

} // namespace Exterminator
