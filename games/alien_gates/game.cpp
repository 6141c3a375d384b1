/*
 * Runs the fight from start signal to turn answer. StartGame creates the Player; until then player
 * is null, and both firing and taking damage return early. After that two paths run side by side:
 * Update times shots and Shot turns ray hits into kills, while particle collisions go through
 * ProcessPlayerHit into damage, broken guns and repair. Kills and damage both live in the Player,
 * and the tenth kill stops both paths. ProcessGameResult then sends the turn, and its answer leads
 * to timed calls that close the panel and leave the game.
 */
#include "games/alien_gates/game.h"

#include <stdexcept>

#include "base/base_behaviour.h"
#include "device_camera/gyro_control.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider_3d.h"
#include "engine/physics/screen_raycast.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "games/alien_gates/alien.h"
#include "games/alien_gates/gate.h"
#include "games/alien_gates/gate_spawn.h"
#include "games/alien_gates/sound_keys.h"
#include "games/alien_gates/ui.h"
#include "games/alien_gates/weapon.h"
#include "minigame_framework/do_turn_while_alive.h"

namespace quasoid {

using Base::Network::GameTurnEntity;
using Base::Network::MinigameType;

namespace {
// Walks from the object itself up to the root and returns the nearest T, so a collider on a child
// part still finds the component that sits higher up.
template <class T> T* InSelfOrParents(engine::SceneObject& o) {
    for (engine::Transform* t = &o.GetTransform(); t; t = t->Parent())
        if (T* c = t->Object().GetComponent<T>())
            return c;
    return nullptr;
}
} // namespace

// The static sound methods reach the game through Instance(), so the claim has to come before
// other objects play anything.
void Game::Awake() {
    ClaimInstance();
}

void Game::Start() {
    // The HUD claims its instance when the scene activates, after the scene was built.
    if (!ui)
        ui = engine::Handle<UI>(UI::Instance());
    // The gun gets its UI handle before Init runs, and a ui that was already set is kept.
    if (Weapon* w = weapon.Get()) {
        w->ui = ui;
        w->Init();
    }
}

void Game::StartGame() {
    if (_started) {
        engine::Log::Warning("Alien gates: the fight has already started");
        return;
    }
    // Set before anything else is touched, so a second call can't replace the Player and wipe the
    // kills and damage counted so far.
    _started = true;
    if (turnService)
        turnService->StartGame(true);
    player = std::make_unique<Player>();
    if (UI* u = ui.Get()) {
        u->SetStarted();
        u->UpdateAliensCountText(0);
    }
    if (Weapon* w = weapon.Get())
        w->GetSceneObject().SetActive(true);
    // The spawner is looked up on this same scene object; its Update does nothing until this flag
    // is set.
    if (auto* spawn = GetComponent<GateSpawn>())
        spawn->GameStarted = true;
    if (GyroControl* g = gyroControl.Get())
        g->Callibrate();
}

// False before StartGame as well, since there is no player yet. With 9 kills the fight goes on,
// with 10 it is over.
bool Game::IsGoalComplete() const {
    return player && player->enemyFrag > 9;
}

void Game::Update() {
    Weapon* w = weapon.Get();
    if (engine::Expected(!player || !w || !w->IsShooting() || IsGoalComplete()))
        return;
    // Time adds up only while a trigger is held, and letting go doesn't clear it: 0.4 s left from
    // one burst makes the next one fire after just over 0.1 s.
    shotDelay += GetWorld().GetTime().DeltaTime();
    if (shotDelay > kShotInterval) {
        Shot();
        // Starts again from zero and drops the overshoot, so a long frame gives one shot, not
        // several.
        shotDelay = 0.f;
    }
}

void Game::Shot() {
    engine::Camera* camera = engine::Camera::Main();
    if (engine::Expected(!camera))
        return;
    const glm::ivec2 screen = engine::RenderService::Of(GetWorld()).ScreenSize();
    const glm::vec2 centre(static_cast<float>(screen.x / 2), static_cast<float>(screen.y / 2));
    const auto hit = engine::RaycastThroughScreen(*camera, centre);
    if (engine::Expected(!hit))
        return;
    engine::SceneObject& target = hit->collider->GetSceneObject();
    // The alien is looked for first, so a target with both an Alien and a Gate above it counts as
    // an alien.
    if (Alien* alien = InSelfOrParents<Alien>(target)) {
        if (alien->Hit(hit->point)) {
            // Update has already checked player, so it can be used here without a test. Hit
            // decides whether this shot scores; a false result changes no count.
            ++player->enemyFrag;
            if (UI* u = ui.Get()) {
                u->UpdateAliensCountText(player->enemyFrag);
                // Checked right after the count goes up, so the panel opens on the tenth kill;
                // Update fires no more shots after it.
                if (IsGoalComplete())
                    u->ShowFinalPanel();
            }
        }
    } else if (Gate* gate = InSelfOrParents<Gate>(target)) {
        gate->Hit();
    }
}

void Game::OnParticleCollision(engine::ParticleSystem& source) {
    ProcessPlayerHit(source.GetSceneObject());
}

void Game::ProcessPlayerHit(engine::SceneObject& shotEffect) {
    if (engine::Expected(!player || IsGoalComplete()))
        return;
    // The Player can refuse a hit, and then there is no sound, no damage and no effect.
    if (engine::Expected(!player->Hit()))
        return;
    PlaySound(kPlayerHitSound.Random());
    ++player->damage;
    UI* u = ui.Get();
    engine::Transform* shooter = shotEffect.GetTransform().Parent();
    if (engine::Camera* camera = engine::Camera::Main(); camera && u) {
        // The damage effect points at the shooter, taken as the parent of the shot effect; an
        // effect without a parent uses its own position.
        const glm::vec3 at = shooter ? shooter->Position() : shotEffect.GetTransform().Position();
        u->PlayFxDamage(glm::vec2(camera->WorldToScreenPoint(at)));
    }
    Weapon* w = weapon.Get();
    // While the repair timer runs, the hit has already been counted and shown, but the steps
    // below, which warn about or break guns, are skipped.
    if (engine::Expected(w && w->repearTimer > 0.f))
        return;
    if (u && player->damage % 3 == 0)
        u->ShowNewDamage();
    // Exact values are enough because damage rises by one per hit, so each step runs once on the
    // way up: 20 offers the repair, 30 breaks one gun, 35 breaks both.
    switch (player->damage) {
    case 20:
        if (u)
            u->ShowRepearPanel();
        break;
    case 30: {
        // Draws 0 or 1, so either gun is equally likely; passing left and !left breaks exactly
        // one.
        const bool left = engine::Random::Range(0, 2) == 0;
        if (w)
            w->Broke(left, !left);
        if (u)
            u->SetBtnBroken(left, true);
        break;
    }
    case 35:
        if (u) {
            static const std::string kAutoRepair = "Критические повреждения! Автоматический ремонт запущен";
            u->ShowInfoMesage(kAutoRepair);
        }
        PlaySound(kStartAutoRepearSound);
        if (w)
            w->Broke(true, true);
        if (u) {
            u->SetBtnBroken(true, true);
            u->SetBtnBroken(false, true);
        }
        // Repair starts here without the button. The callback holds a handle, not this, because
        // the game may be gone when the repair ends.
        if (w) {
            const engine::Handle<Game> self = HandleAs<Game>();
            w->StartRepear([self] {
                if (Game* g = self.Get())
                    g->OnRepearComplete();
            });
        }
        break;
    default:
        break;
    }
}

void Game::OnRepearBtnPress() {
    Weapon* w = weapon.Get();
    if (engine::Expected(!w))
        return;
    const engine::Handle<Game> self = HandleAs<Game>();
    w->StartRepear([self] {
        if (Game* g = self.Get())
            g->OnRepearComplete();
    });
}

// Zeroing the damage makes the steps at 20, 30 and 35 reachable again for the next round of hits.
void Game::OnRepearComplete() {
    if (player)
        player->damage = 0;
    if (UI* u = ui.Get())
        u->CompleteRepear();
}

void Game::ProcessGameResult() {
    if (engine::Expected(!turnService))
        return;
    Base::MiniGames::DoTurnWhileAlive(
        *turnService, 0, HandleAs<Game>(),
        [](Game& g, std::shared_ptr<GameTurnEntity> record) { g.OnTurnAnswer(record); },
        [](Game& g) {
            if (UI* u = g.ui.Get())
                u->ShowInfoMesage("Нет соединения с сервером");
        });
}

void Game::OnTurnAnswer(const std::shared_ptr<GameTurnEntity>& record) {
    int result = 0;
    try {
        if (!record)
            throw std::out_of_range("no record");
        // A missing record and an exception thrown by Result both end in the handler below, so
        // result is used only when it was really read.
        result = record->Result(MinigameType::AlienInvasion, -1);
    } catch (const std::exception&) {
        // Without its one slot the answer says neither win nor loss: a failed turn.
        engine::Log::Error("Alien gates: the turn answer holds no result");
        OnTurnFailed();
        return;
    }
    if (UI* u = ui.Get())
        u->OpenCapsula(result >= 1);
    const engine::Handle<Game> self = HandleAs<Game>();
    // Both delays count from now: the panel hides at 3 s and the game ends at 3.8 s, which leaves
    // 0.8 s between them. Changing one constant doesn't move the other.
    CallDelayed(kHidePanelAfter, [self] {
        if (Game* g = self.Get())
            if (UI* u = g->ui.Get())
                u->HideFinalPanel();
    });
    CallDelayed(kEndGameAfter, [self] {
        if (Game* g = self.Get(); g && g->turnService)
            g->turnService->EndGame();
    });
}

// Hides the panel at once and goes back to the main menu instead of ending the game, after the
// same 3.8 s, so the message can be read.
void Game::OnTurnFailed() {
    if (UI* u = ui.Get()) {
        u->ShowInfoMesage("Нет соединения с сервером");
        u->HideFinalPanel();
    }
    const engine::Handle<Game> self = HandleAs<Game>();
    CallDelayed(kEndGameAfter, [self] {
        if (Game* g = self.Get(); g && g->turnService)
            g->turnService->BackToMainMenu();
    });
}

void Game::CallDelayed(float time, std::function<void()> task) {
    StartRoutine(Base::BaseBehaviour::DoSomethingAfterDelayEnumerator(time, std::move(task)));
}

void Game::PlaySound(const std::string& key) {
    if (Game* g = Instance(); g && g->soundOutput)
        g->soundOutput->SoundPlay(key);
}

void Game::LoopPlay(const std::string& key, int channel) {
    if (Game* g = Instance(); g && g->soundOutput)
        g->soundOutput->LoopPlay(key, channel);
}

void Game::LoopStop(int channel) {
    if (Game* g = Instance(); g && g->soundOutput)
        g->soundOutput->LoopStop(channel);
}

} // namespace quasoid
