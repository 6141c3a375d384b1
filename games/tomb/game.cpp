/*
 * Runs the tomb walk as a state machine in which SetState does the work of entering a state and
 * Update leaves the timed ones. Load creates the parts and may build a preview, Start lays the
 * level out from the turn service's record, and Idle waits for a tap. The tap becomes a turn whose
 * answer updates lastPos, is broadcast to the parts and picks a run, win or lose animation. A run
 * returns to Idle, while a win or a loss leads to Finished, which asks the turn service to end the
 * game.
 */
#include "games/tomb/game.h"

#include <stdexcept>
#include <string>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "games/tomb/background.h"
#include "games/tomb/global.h"
#include "games/tomb/hero.h"
#include "games/tomb/moving_camera.h"
#include "games/tomb/tomb.h"
#include "games/tomb/trap.h"
#include "games/tomb/ui.h"
#include "minigame_framework/do_turn_while_alive.h"

namespace Sapper {

using Base::Network::GameTurnEntity;
using Base::Network::MinigameType;

namespace {
std::string Moves(int pos, int size) {
    return std::to_string(pos) + "/" + std::to_string(size);
}
} // namespace

int Game::GetCurrentPos(const std::vector<int>& state) {
    int count = 0;
    // The signed length makes length - 1 equal -1 for an empty record, where an unsigned one would
    // wrap around. A trailing unpaired entry is not counted. With -1 as the unplayed mark, {3, 0,
    // 0, 2, -1, -1} gives 2 completed steps.
    const long length = static_cast<long>(state.size());
    for (long i = 0; i < length - 1; i += 2) {
        if (state[static_cast<size_t>(i)] == GameTurnEntity::kNotPlayed ||
            state[static_cast<size_t>(i + 1)] == GameTurnEntity::kNotPlayed)
            break;
        ++count;
    }
    return count;
}

float Game::StateLength(GameState state) {
    switch (state) {
    case GameState::AnimatingStart:
        return 3.0f;
    case GameState::AnimatingRun:
        return 2.5f;
    case GameState::AnimatingWin:
    case GameState::AnimatingLose:
        return 2.0f;
    default:
        return 0.f;
    }
}

void Game::Awake() {
    ClaimInstance();
}

void Game::Start() {
    // Both handles are filled before Load is entered, because a preview built there already places
    // the camera and writes the step counter.
    if (!ui)
        ui = engine::Handle<UI>(UI::Instance());
    if (!camera)
        camera = engine::Handle<MovingCamera>(MovingCamera::Instance());
    isPause = false;
    SetState(GameState::Load);
}

void Game::OnDestroy() {
    // Global is cleared only by the game it points to, so destroying another instance does not cut
    // the registered one off from its sound output.
    if (Instance() == this && Global::instance.Get() == this)
        Global::Reset();
    SceneSingleton<Game>::OnDestroy();
}

void Game::StartGame() {
    if (gameState != GameState::Load) {
        engine::Log::Warning("Tomb: StartGame ignored in state " + std::to_string(static_cast<int>(gameState)));
        return;
    }
    SetState(GameState::Start);
}

void Game::StopGame() {
    // Entering Finished calls EndGame, so this guard keeps a repeated stop from asking for the
    // result twice.
    if (engine::Expected(gameState == GameState::Finished))
        return; // the result has been asked for already
    SetState(GameState::Finished);
}

void Game::SetState(GameState state) {
    gameState = state;
    gameStateTimer = 0.f;
    switch (state) {
    case GameState::Load: {
        Global::SetInstance(*this);
        Global::soundOutput = soundOutput;
        if (engine::SceneObject* test = GetSceneObject().Find("Test"); test && test->Parent() == &GetSceneObject())
            test->SetActive(false);
        // Entering Load again keeps the parts that exist, along with the level they have built.
        if (!logicParts.empty())
            break;
        logicParts.emplace_back(LogicPart::Background, std::make_shared<Background>());
        logicParts.emplace_back(LogicPart::Tomb, std::make_shared<Tomb>());
        logicParts.emplace_back(LogicPart::Trap, std::make_shared<Trap>());
        logicParts.emplace_back(LogicPart::Hero, std::make_shared<Hero>());
        if (previewSteps > 0) {
            try {
                BuildParts(previewSteps, 0);
            } catch (const std::logic_error& e) {
                engine::Log::Error(e.what());
                break;
            }
            if (MovingCamera* c = camera.Get())
                c->SetPos(0, previewSteps);
            if (UI* u = ui.Get()) {
                u->UpdateBonus(0);
                u->UpdateMoves(Moves(0, previewSteps));
            }
        }
        break;
    }
    case GameState::Start:
        LayOutLevel();
        break;
    case GameState::Finished:
        if (turnService)
            turnService->EndGame();
        break;
    default:
        break;
    }
}

void Game::LayOutLevel() {
    std::shared_ptr<GameTurnEntity> record = turnService ? turnService->StartGame(true) : nullptr;
    const int size = record ? static_cast<int>(record->state.size() / 2) : 0;
    const int pos = record ? GetCurrentPos(record->state) : 0;
    // A record with no step left to play cannot be laid out: the walk is over, so ask for its result.
    if (!record || size < 1 || pos >= size || record->finished) {
        engine::Log::Warning("Tomb: the start record leaves no step to play; ending the game");
        // This runs inside SetState(Start), whose case has nothing left to do after LayOutLevel
        // returns, so the state set here is the one that stays.
        SetState(GameState::Finished);
        return;
    }
    lastPos = pos;
    try {
        BuildParts(size, pos);
    } catch (const std::logic_error& e) {
        engine::Log::Error(e.what());
        return;
    }
    if (Tomb* tomb = Part<Tomb>(LogicPart::Tomb)) {
        // The callback holds a handle instead of this, so a tap that arrives after the game is
        // destroyed finds nothing and is ignored.
        const engine::Handle<Game> self = HandleAs<Game>();
        tomb->SetOnTombClickFunction([self](int position) {
            if (Game* g = self.Get())
                g->OnUserTombSelect(position);
        });
        tomb->UpdateState(record->state);
    }
    if (MovingCamera* c = camera.Get())
        c->SetPos(pos, size);
    if (UI* u = ui.Get()) {
        u->UpdateBonus(record->bonusPrize);
        u->UpdateMoves(Moves(pos, size));
        if (pos > 0 && record->bonusPrize > 0)
            u->ShowGetPrizeBtn();
    }
    // A fresh walk plays the 3 second opening before it accepts taps, while a resumed one goes
    // straight to Idle.
    SetState(pos == 0 ? GameState::AnimatingStart : GameState::Idle);
}

void Game::BuildParts(int size, int pos) {
    // A level already built for this many steps (while the info window was up) is only moved to the step.
    if (_builtSteps != 0 && _builtSteps != size)
        engine::Log::Warning("Tomb: the start record has " + std::to_string(size) + " steps, the level was built for " +
                             std::to_string(_builtSteps));
    // A preview for 10 steps followed by a 10-step record skips Init and only calls SetPos; a
    // 12-step record runs Init on each part again.
    const bool build = _builtSteps != size;
    for (const auto& [key, part] : logicParts) {
        if (build)
            part->Init(GetSceneObject(), size);
        part->SetPos(pos);
    }
    // Stored only once all parts have succeeded: if Init throws, the old count remains and the
    // next call with this size builds again.
    _builtSteps = size;
}

void Game::OnUserTombSelect(int position) {
    if (engine::Expected(isPause || gameState != GameState::Idle || !turnService))
        return;
    // A failed turn is left to the turn service.
    Base::MiniGames::DoTurnWhileAlive(
        *turnService, position, HandleAs<Game>(),
        [position](Game& g, std::shared_ptr<GameTurnEntity> record) { g.OnTurnComplete(position, record); });
}

void Game::OnTurnComplete(int position, const std::shared_ptr<GameTurnEntity>& record) {
    if (engine::Expected(gameState != GameState::Idle))
        return; // an answer after the game has moved on (stopped meanwhile) changes nothing
    const Tomb* tomb = Part<Tomb>(LogicPart::Tomb);
    const size_t walk = tomb ? tomb->leftTombs.size() : 0;
    int result = 0;
    // The answer needs two entries for each left totem: with 10 of them, a state of 19 entries is
    // rejected. If the Tomb part is absent, walk is 0 and only a null record fails here.
    bool shortRecord = !record || record->state.size() < 2 * walk;
    if (!shortRecord) {
        try {
            result = record->Result(MinigameType::RelicHunter, position);
        } catch (const std::exception&) {
            // A result that cannot be read from the record is handled like a short answer, so the
            // exception does not leave the callback.
            shortRecord = true;
        }
    }
    if (shortRecord) {
        // An answer without the pair of this step cannot say which side was safe: the turn has failed.
        engine::Log::Error("Tomb: the turn answer holds no pair for step " + std::to_string(lastPos));
        for (const auto& [key, part] : logicParts)
            part->ProcessUserChoice(false, true);
        SetState(GameState::AnimatingLose);
        return;
    }
    const int size = static_cast<int>(record->state.size() / 2);
    const int newPos = GetCurrentPos(record->state);
    const int previous = lastPos;
    lastPos = newPos;
    // Success needs a positive value for the chosen side and an advance of less than two steps:
    // from 3 to 4 passes, from 3 to 5 counts as a failure.
    const bool success = result > 0 && newPos - previous < 2;
    // A safe answer onto the last step that is not marked finished has no step left to light: the walk is won.
    const bool finished = record->finished || (success && newPos >= size);
    if (success) {
        if (!finished) {
            // The flag is true when just one step remains to be played: with 10 steps, at newPos
            // 9.
            if (MovingCamera* c = camera.Get())
                c->MoveForward(newPos >= size - 1);
        }
        if (UI* u = ui.Get())
            u->UpdateMoves(Moves(newPos, size));
    }
    if (!finished && record->bonusPrize > 0) {
        if (UI* u = ui.Get()) {
            u->ShowGetPrizeBtn();
            u->UpdateBonus(record->bonusPrize);
        }
    }
    for (const auto& [key, part] : logicParts)
        part->ProcessUserChoice(success, finished);
    // Without the finished flag, the answer leads to the 2.5 second run and back to Idle for the
    // next tap.
    if (finished) {
        SetState(success ? GameState::AnimatingWin : GameState::AnimatingLose);
    } else {
        SetState(GameState::AnimatingRun);
    }
}

void Game::Update() {
    for (const auto& [key, part] : logicParts)
        part->Process();
    gameStateTimer += engine::GetTime().DeltaTime();
    const float length = StateLength(gameState);
    // Untimed states have length 0 and leave here, so time alone never moves Load, Idle or
    // Finished on. The parts above are still processed in those states.
    if (engine::Expected(length <= 0.f || gameStateTimer <= length))
        return;
    switch (gameState) {
    case GameState::AnimatingStart:
    case GameState::AnimatingRun:
        SetState(GameState::Idle);
        break;
    case GameState::AnimatingWin:
    case GameState::AnimatingLose:
        SetState(GameState::Finished);
        break;
    default:
        break;
    }
}

} // namespace Sapper
