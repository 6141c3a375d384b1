// Game: the penalty scene driver. Each kicking swipe is one turn; the answer decides goal or not, the ball and the
// keeper play it, the keeper reacts, and the game gets ready again or ends when the record says so. It also holds
// the game's class-wide services: delayed calls, the re-seeded random draws and sound by name.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"
#include "games/penalty/kick.h"
#include "minigame_framework/game_services.h"
#include "minigame_framework/turn_service.h"

namespace Penalty {

class UI;
class Ball;
class GoalKeeper;
class GoalKeeperEmotion;
class Scoreboard;

/// Its class-wide services (Exit, Defer, Randomize, OneOrTwo) are the kit's GameServices.
class Game : public engine::SceneSingleton<Game>, public Base::MiniGames::GameServices<Game> {
public:
    enum class KickResultType : int32_t { Goal = 0, Save = 1, Miss = 2 };
    enum class KickType : int32_t { Left = 0, Center = 1, Right = 2 };
    /// Seconds from the reaction to the end request after the last kick (the long one after the third comment).
    static constexpr float END_DELAY_LONG = 1.5f;
    static constexpr float END_DELAY_SHORT = 0.3f;
    static constexpr float GOAL_COMMENT_DELAY = 2.f;
    static constexpr float SAVE_SOUND_DELAY = 0.25f;

    /// Where turns go and where sounds come out; set by the scene builder (or a test).
    std::shared_ptr<Base::MiniGames::TurnService> turnService;
    std::shared_ptr<Base::MiniGames::SoundOutput> soundOutput;

    int playerGoals = 0;
    /// Kicks already answered in this game: the position of the next turn.
    int playerTrials = 0;
    /// The object that carries the goal counter (editor value).
    engine::Handle<engine::SceneObject> playerScoreBoardObject;
    engine::Handle<Scoreboard> playerScoreboard;
    engine::Handle<UI> ui;
    engine::Handle<Ball> ball;
    engine::Handle<GoalKeeper> goalKeeper;
    engine::Handle<GoalKeeperEmotion> goalKeeperEmotion;

    static Game* GetInstance() { return Instance(); }

    /// The controller's start action: opens the turn protocol, resumes from the record's played kicks, arms the
    /// touch surface and gets the first kick ready.
    void StartGame();
    /// "Penalty_" + soundName, one-shot.
    static void PlaySound(const std::string& soundName);
    /// The first of two items for 51 of the 100 draws; uniform over three or more; the default for none.
    template <class T> static T GetRandomFromList(const std::vector<T>& list);
    /// The two-item rule for a draw r in 0..99: the second item when r > 50.
    template <class T> static const T& PickOfTwo(const std::vector<T>& list, int r) {
        return r > 50 ? list[1] : list[0];
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    KickResultType GetRandomFail();
    void PlayerGetReady();
    void PlayerKick();
    void PlayerKickAnimation(KickResultType kickResultType, bool isFinished);
    void PlayerKickResult(const Kick& kick, KickResultType kickResultType, bool isFinished);
    /// After the keeper's emotion: the next kick, or the end of the game once the last kick was played.
    void AfterKickResult();
    void OnTurnComplete(const std::shared_ptr<Base::Network::GameTurnEntity>& record);
    void OnTurnError();
    /// A record the game cannot follow: the controller's failed-turn path takes over (warning, back to the menu).
    void FailTurn(const std::string& why);
    /// Kicks and goals already played in a resumed record; false when its played slots are not a clean prefix.
    bool Resume(const Base::Network::GameTurnEntity& record);

    int _slots = 0;
    float _endDelay = -1.f; // seconds from the last emotion to the end of the game; negative while kicks remain
};

template <class T> T Game::GetRandomFromList(const std::vector<T>& list) {
    if (list.empty()) {
        engine::Log::Info("GetRandomFromList - error: empty list!");
        return T{};
    }
    if (list.size() == 1)
        return list.front();
    if (list.size() == 2)
        return PickOfTwo(list, Draw100());
    Randomize();
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

} // namespace Penalty
