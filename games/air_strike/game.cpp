#include "games/air_strike/game.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "base/base_behaviour.h"
#include "base/localization.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world_2d.h"
#include "games/air_strike/aim.h"
#include "games/air_strike/clouds.h"
#include "games/air_strike/enemy_base.h"
#include "games/air_strike/enemy_look.h"
#include "games/air_strike/enemy_spawner.h"
#include "games/air_strike/enemy_vehicle.h"
#include "games/air_strike/event.h"
#include "games/air_strike/fighter.h"
#include "games/air_strike/ground.h"
#include "games/air_strike/texts.h"
#include "games/air_strike/touch_glass.h"
#include "games/air_strike/ui.h"
#include "minigame_framework/do_turn_while_alive.h"

namespace Exterminator {

using Base::Network::GameTurnEntity;
using Base::Network::MinigameType;

namespace {
constexpr int kDelaysAtOnce = 16; // delayed calls a fight keeps waiting at once: messages, ruins, spawns
} // namespace

State& Game::StateRecord() {
    static State state;
    return state;
}

State& Game::GetState() {
    return StateRecord();
}

void Game::Awake() {
    if (engine::Expected(!ClaimInstance()))
        return;
    GetWorld().GetService<engine::PhysicsWorld2D>().SetGravity({0.f, 0.f});
    // Class-wide state outlives scenes. A press held while the previous game's first base fell leaves the touch
    // surface's release unhandled and a marker counted as shown; start every scene from a clean slate instead.
    StateRecord() = State{};
    TouchGlass::ResetClassState();
    Aim::isActive = false;
    Fighter::updateRocketCounter = nullptr;
    EnemyBase::onDestroyed = nullptr;
    EnemyVehicle::onDestroyed = nullptr;
    GROUND.Reset();
    // The first ruins and delayed calls of play find their buffers and routine frames made.
    EnemyLook::Prepare();
    Base::BaseBehaviour::PrepareDelays(kDelaysAtOnce);
}

void Game::Start() {
    ui = engine::Handle<UI>(UI::GetInstance());
    ground = engine::Handle<Ground>(Ground::GetInstance());
    clouds = engine::Handle<Clouds>(Clouds::GetInstance());
    fighter = engine::Handle<Fighter>(Fighter::GetInstance());
    if (Ground* g = ground.Get())
        GROUND = g->GetSceneObject().GetHandle();

    const engine::Handle<UI> hud = ui;
    Fighter::updateRocketCounter = [hud](int count) {
        if (UI* u = hud.Get())
            u->UpdateRocketCounter(count);
    };
    const engine::Handle<Game> self = HandleAs<Game>();
    EnemyBase::onDestroyed = [self](int baseId) {
        if (Game* g = self.Get())
            g->OnBaseDestroyed(baseId);
    };
    EnemyVehicle::onDestroyed = [self](int score) {
        if (Game* g = self.Get())
            g->OnVehicleDestroyed(score);
    };
    _destinationSubscription = Event::Subscribe([self] {
        if (Game* g = self.Get())
            g->OnDestinationReached();
    });
}

void Game::OnDestroy() {
    if (Instance() == this) {
        // Nothing class-wide may keep pointing into this scene.
        Fighter::updateRocketCounter = nullptr;
        EnemyBase::onDestroyed = nullptr;
        EnemyVehicle::onDestroyed = nullptr;
        GROUND.Reset();
    }
    Event::Unsubscribe(_destinationSubscription);
    SceneSingleton<Game>::OnDestroy();
}

void Game::StartGame() {
    // Spawning again would find its points used up and load a second set of rockets onto the mounts.
    if (_started) {
        engine::Log::Warning("Air strike: the game has already started");
        return;
    }
    _started = true;
    std::shared_ptr<GameTurnEntity> record = turnService ? turnService->StartGame(false) : nullptr;
    if (record) {
        GetState().game(record->state);
    } else {
        engine::Log::Warning("Air strike: no turn record at game start; playing a new game");
        GetState().game({GameTurnEntity::kNotPlayed, GameTurnEntity::kNotPlayed, GameTurnEntity::kNotPlayed});
    }
    if (EnemySpawner* spawner = EnemySpawner::GetInstance())
        spawner->Spawn();
    isBaseDestroyed = false;
    if (Ground* g = ground.Get())
        g->isActive = true;
    if (Clouds* c = clouds.Get())
        c->speed = Clouds::HIGH_SPEED;
    if (Fighter* f = fighter.Get()) {
        f->RechargeRockets();
        f->EnableFire();
    }
    isSoundEnabled = true;
    PlaySound("PlaneSound", true);
}

void Game::PlaySound(const std::string& soundName, bool isLoop) {
    if (engine::Expected(!isSoundEnabled))
        return;
    Game* g = Instance();
    if (engine::Expected(!g || !g->soundOutput))
        return;
    // Built in a kept buffer: sounds play in the middle of steady frames (a blast, a hit).
    static std::string key;
    key.assign("Fighter_").append(soundName);
    if (isLoop) {
        g->soundOutput->LoopPlay(key, -1);
    } else {
        g->soundOutput->SoundPlay(key);
    }
}

void Game::IncreaseScore(int delta) {
    State& state = GetState();
    state.score += delta;
    if (UI* u = ui.Get())
        u->UpdateScoreCounter(state.score);
}

void Game::OnVehicleDestroyed(int score) {
    IncreaseScore(score);
}

void Game::OnDestinationReached() {
    if (Clouds* c = clouds.Get())
        c->speed = Clouds::LOW_SPEED;
}

void Game::OnBaseDestroyed(int baseId) {
    char line[48]; // formatted in place: a base falls in the middle of play
    const int n = std::snprintf(line, sizeof line, "Base destroyed: %d", baseId);
    engine::Log::Info(std::string_view(line, static_cast<size_t>(std::max(n, 0))));
    IncreaseScore(EnemyBase::SCORE);
    if (Fighter* f = fighter.Get())
        f->DisableFire();
    if (engine::Expected(isBaseDestroyed))
        return;
    isBaseDestroyed = true;
    const engine::Handle<Game> self = HandleAs<Game>();
    UI::ShowNotification(Base::Localization::Get("exterminator_checking"), 1, [self, baseId] {
        if (Game* g = self.Get())
            g->SendTurn(baseId);
    });
}

void Game::SendTurn(int baseId) {
    if (!turnService) {
        OnTurnError();
        return;
    }
    Base::MiniGames::DoTurnWhileAlive(
        *turnService, baseId, HandleAs<Game>(),
        [baseId](Game& g, std::shared_ptr<GameTurnEntity> record) { g.OnTurnComplete(baseId, record); },
        [](Game& g) { g.OnTurnError(); });
}

void Game::OnTurnComplete(int baseId, const std::shared_ptr<GameTurnEntity>& record) {
    int result = 0;
    try {
        if (!record)
            throw std::out_of_range("no record");
        result = record->Result(MinigameType::Fighter, baseId);
    } catch (const std::exception&) {
        // An answer without the slot of the base cannot say win or loss: treat it as a failed turn.
        engine::Log::Error("Air strike: the turn answer holds no slot for base " + std::to_string(baseId));
        OnTurnError();
        return;
    }
    State& state = GetState();
    state.isFinished = record->finished;
    state.isWin = result > 0;
    const engine::Handle<Game> self = HandleAs<Game>();
    // The game has one turn: it ends after the verdict whatever the record's finished flag says.
    UI::ShowNotification(Base::Localization::Get(state.isWin ? "exterminator_win" : "exterminator_lose"), 3, [self] {
        if (Game* g = self.Get(); g && g->turnService)
            g->turnService->EndGame();
    });
    if (Fighter* f = fighter.Get())
        f->LeaveScene();
    PlaySound(state.isWin ? "MissionComplete" : "MissionFailed", false);
}

void Game::OnTurnError() {
    UI::ShowNotification(Texts::ERROR, 3, [] { Exit(); });
}

} // namespace Exterminator
