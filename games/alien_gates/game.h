// Game: the alien-gate scene driver. It starts the fight, fires one shot through the screen centre every half
// second while a trigger is held, turns alien shots into damage, breaks and repairs the guns, and after ten kills
// sends the capsule pick as the game's single turn. It also holds the game's sound doors.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/fx/particle_system.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"
#include "games/alien_gates/player.h"
#include "minigame_framework/turn_service.h"

class GyroControl;

namespace quasoid {

class UI;
class Weapon;

class Game : public engine::SceneSingleton<Game>, public engine::ParticleCollisionListener {
public:
    static constexpr float kShotInterval = 0.5f;
    static constexpr float kHidePanelAfter = 3.f;
    static constexpr float kEndGameAfter = 3.8f;

    std::shared_ptr<Base::MiniGames::TurnService> turnService;
    std::shared_ptr<Base::MiniGames::SoundOutput> soundOutput;

    engine::Handle<UI> ui;
    engine::Handle<Weapon> weapon;
    std::unique_ptr<Player> player;
    float shotDelay = 0.f;
    engine::Handle<GyroControl> gyroControl;

    /// The controller's start action: begins the fight. A scene plays one fight: a second call is ignored.
    void StartGame();
    /// The capsule pick: sends the single turn (the end panel has been told which capsule).
    void ProcessGameResult();
    void OnRepearBtnPress();
    /// A particle of an alien's shot reached the player's body: a possible hit.
    void ProcessPlayerHit(engine::SceneObject& shotEffect);
    void OnParticleCollision(engine::ParticleSystem& source) override;

    /// Full sound keys ("Quasoid_GateHit"), through the running game's sound door; silent without one.
    static void PlaySound(const std::string& key);
    static void LoopPlay(const std::string& key, int channel);
    static void LoopStop(int channel);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool IsGoalComplete() const;
    void Shot();
    void OnRepearComplete();
    void OnTurnAnswer(const std::shared_ptr<Base::Network::GameTurnEntity>& record);
    void OnTurnFailed();
    void CallDelayed(float time, std::function<void()> task);

    bool _started = false;
};

} // namespace quasoid
