/*
 * Runs a series of penalty kicks as a loop of callbacks: get ready, swipe, ask the turn service,
 * play the flight, show the keeper's emotion, then get ready again or end. Whether a kick scores
 * comes from the service's record; the swipe merely sets the direction. playerTrials is both the
 * number of kicks taken and the index of the record slot to be played next. Touch is enabled in
 * PlayerGetReady and disabled as soon as a kick begins, so one kick is handled at a time.
 * Callbacks that outlast a call hold handles and check them, since the scene may be gone when they
 * run.
 */
#include "games/penalty/game.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "games/penalty/ball.h"
#include "games/penalty/goal_keeper.h"
#include "games/penalty/goal_keeper_emotion.h"
#include "games/penalty/notification.h"
#include "games/penalty/scoreboard.h"
#include "games/penalty/texts.h"
#include "games/penalty/touch_glass.h"
#include "games/penalty/ui.h"
#include "minigame_framework/do_turn_while_alive.h"

namespace Penalty {
namespace {
// Sound keys of a kick's outcome, made with the program rather than at the first kick, which comes mid-game.
const std::string kComments[] = {"Goal_Comment0", "Goal_Comment1", "Goal_Comment2", "Goal_Comment3"};
const std::string kSaves[] = {"GoalKeeper_Save0", "GoalKeeper_Save1", "GoalKeeper_Save2", "GoalKeeper_Save3"};
const std::string kApproval = "Stadium_Approval", kDisapproval = "Stadium_Disapproval";
} // namespace

using Base::Network::GameTurnEntity;
using Base::Network::MinigameType;

void Game::Awake() {
    if (engine::Expected(!ClaimInstance()))
        return;
    // The touch surface's data and callbacks are class-wide: a game left during Ready would otherwise hand the
    // next scene's first swipe to its own kick.
    TouchGlass::ResetClassState();
}

// Ball claims its instance in Awake, so the lookups wait for Start.
void Game::Start() {
    ui = engine::Handle<UI>(UI::GetInstance());
    ball = engine::Handle<Ball>(Ball::GetInstance());
    goalKeeper = engine::Handle<GoalKeeper>(GoalKeeper::GetInstance());
    goalKeeperEmotion = engine::Handle<GoalKeeperEmotion>(GoalKeeperEmotion::GetInstance());
    if (engine::SceneObject* o = playerScoreBoardObject.Get())
        playerScoreboard = engine::Handle<Scoreboard>(o->GetComponent<Scoreboard>());
}

void Game::OnDestroy() {
    // An object that is not the claimed instance must leave the callbacks of the running game in
    // place.
    if (Instance() == this)
        TouchGlass::ResetClassState(); // nothing class-wide may keep pointing into this scene
    SceneSingleton<Game>::OnDestroy();
}

void Game::StartGame() {
    playerGoals = 0;
    playerTrials = 0;
    // With no record _slots is 0 and the game still gets ready. If the service itself is absent,
    // the first kick then goes to OnTurnError.
    std::shared_ptr<GameTurnEntity> record = turnService ? turnService->StartGame(true) : nullptr;
    _slots = record ? static_cast<int>(record->state.size()) : 0;
    if (record && !Resume(*record)) {
        FailTurn("the start record's played kicks are not a clean run from the first slot");
        return;
    }
    const engine::Handle<UI> hud = ui;
    TouchGlass::SetOnTouchStart([hud] {
        if (UI* u = hud.Get())
            u->HideFinger();
        TouchGlass::ClearOnTouchStart(); // only the first press of the game
    });
    const engine::Handle<Game> self = HandleAs<Game>();
    TouchGlass::SetOnSwipe([self] {
        Game* g = self.Get();
        // Other swipes, such as one straight down, do not use up the kick.
        if (g && (TouchGlass::SwipeUp() || TouchGlass::SwipeLeft() || TouchGlass::SwipeRight()))
            g->PlayerKick();
    });
    // A record without slots ends here too, as 0 >= 0.
    if (record && playerTrials >= _slots) {
        // Every slot is played and the record still is not finished: nothing is left to kick.
        engine::Log::Warning("Penalty: the start record has no kick left; ending the game");
        if (turnService)
            turnService->EndGame();
        return;
    }
    if (UI* u = ui.Get())
        u->ShowFinger();
    PlayerGetReady();
}

// Restores the counters from a partly played record. The played slots must form one run from the
// start: two played slots, one of them above zero, followed by three unplayed ones give
// playerTrials 2 and playerGoals 1. StartGame has to set _slots first, because both loops use it
// as their bound.
bool Game::Resume(const GameTurnEntity& record) {
    int played = 0;
    while (played < _slots && record.state[static_cast<size_t>(played)] != GameTurnEntity::kNotPlayed)
        ++played;
    // A played slot after an unplayed one makes the record unusable; returning here leaves the
    // counters at the zeros set by StartGame.
    for (int i = played; i < _slots; ++i)
        if (record.state[static_cast<size_t>(i)] != GameTurnEntity::kNotPlayed)
            return false;
    playerTrials = played;
    playerGoals = static_cast<int>(
        std::count_if(record.state.begin(), record.state.begin() + played, [](int slot) { return slot > 0; }));
    if (playerTrials > 0) {
        engine::Log::Info("Penalty: resuming at kick " + std::to_string(playerTrials) + " with " +
                          std::to_string(playerGoals) + " goal(s)");
        if (Scoreboard* s = playerScoreboard.Get())
            s->SetCount(playerGoals);
    }
    return true;
}

Game::KickResultType Game::GetRandomFail() {
    return DrawAtMostFifty() ? KickResultType::Miss : KickResultType::Save;
}

void Game::PlaySound(const std::string& soundName) {
    Game* g = Instance();
    if (engine::Expected(!g || !g->soundOutput))
        return;
    // Built in a kept buffer: sounds play in the middle of steady frames (a kick, a save).
    static std::string key;
    // Refilling the static string reuses its capacity. Each call overwrites the same buffer, so
    // PlaySound must stay on one thread.
    key.assign("Penalty_").append(soundName);
    g->soundOutput->SoundPlay(key);
}

void Game::PlayerGetReady() {
    PlaySound("Green_Light" + std::to_string(OneOrTwo()));
    if (GoalKeeperEmotion* e = goalKeeperEmotion.Get())
        e->Hide();
    if (GoalKeeper* k = goalKeeper.Get()) {
        k->Show();
        k->Idle();
    }
    // Comes after every earlier result has been shown, so a swipe during the emotions cannot start
    // a kick.
    TouchGlass::isEnabled = true;
    if (Ball* b = ball.Get()) {
        b->Show();
        b->Idle();
    }
}

void Game::PlayerKick() {
    // Switched off before the request goes out; a second swipe while the answer is pending would
    // ask for the same slot again.
    TouchGlass::isEnabled = false;
    if (!turnService) {
        OnTurnError();
        return;
    }
    // The slot asked for is playerTrials, which stays unchanged until OnTurnComplete has read the
    // answer from that same slot.
    Base::MiniGames::DoTurnWhileAlive(
        *turnService, playerTrials, HandleAs<Game>(),
        [](Game& g, std::shared_ptr<GameTurnEntity> record) { g.OnTurnComplete(record); },
        [](Game& g) { g.OnTurnError(); });
}

void Game::OnTurnComplete(const std::shared_ptr<GameTurnEntity>& record) {
    const int slots = record ? static_cast<int>(record->state.size()) : 0;
    const int slot =
        playerTrials < slots ? record->state[static_cast<size_t>(playerTrials)] : GameTurnEntity::kNotPlayed;
    // One test covers a null record, a record too short for this kick and a slot still unplayed;
    // past it, record can be dereferenced.
    if (slot == GameTurnEntity::kNotPlayed) {
        FailTurn("the answer holds no played slot for kick " + std::to_string(playerTrials));
        return;
    }
    // In a record of five slots, the kick with playerTrials 4 is the last: 4 + 1 >= 5 sets
    // isFinished even if the record does not say so.
    const KickResultType result =
        record->Result(MinigameType::Penalty, playerTrials) > 0 ? KickResultType::Goal : GetRandomFail();
    // Past the record's last slot there is nothing to send: an unfinished full record ends the game too.
    const bool isFinished = record->finished || playerTrials + 1 >= slots;
    PlayerKickAnimation(result, isFinished);
    // Raised once the slot has been read. playerGoals waits for PlayerKickResult, so the score
    // does not give the outcome away during the flight.
    playerTrials += 1;
}

// Touch is still off from PlayerKick, so no new kick can start in the second before Exit.
void Game::OnTurnError() {
    Notification::Show(Texts::SERVER_ERROR, 1);
    Defer([] { Exit(); }, 1.f);
}

// Stops input and hands the reason to the service; the kick is not tried again. Used when a record
// contradicts the order of play, while OnTurnError handles a request that failed.
void Game::FailTurn(const std::string& why) {
    TouchGlass::isEnabled = false;
    engine::Log::Error("Penalty: " + why);
    if (turnService)
        turnService->FailTurn(why);
}

void Game::PlayerKickAnimation(KickResultType kickResultType, bool isFinished) {
    const float x = TouchGlass::Curve().x;
    const bool isGoal = kickResultType == KickResultType::Goal;
    Ball* b = ball.Get();
    if (engine::Expected(!b))
        return;
    // The sign is that of the swipe's curve: above 0 goes left, below 0 goes right, and exactly 0
    // goes to the centre.
    const Kick kick = x > 0.f ? b->KickLeft(isGoal) : x < 0.f ? b->KickRight(isGoal) : b->KickCenter(isGoal);
    const engine::Handle<Game> self = HandleAs<Game>();
    // Runs after this method has returned, so the kick and its outcome are captured by value. The
    // keeper receives it and thereby sets when PlayerKickResult follows.
    auto onEnd = [self, kick, kickResultType, isFinished] {
        if (Game* g = self.Get())
            g->PlayerKickResult(kick, kickResultType, isFinished);
    };
    if (GoalKeeper* k = goalKeeper.Get()) {
        if (isGoal) {
            k->Miss(kick, onEnd);
        } else {
            k->Catch(kick, onEnd);
        }
    }
    // The delayed sounds carry only the sound number and name keys spelled out once: they play in steady frames.
    const size_t sound = static_cast<size_t>(std::clamp(kick.soundId, 0, 3));
    if (isGoal)
        Defer([sound] { PlaySound(kComments[sound]); }, GOAL_COMMENT_DELAY);
    PlaySound("Ball_Kick" + std::to_string(OneOrTwo()));
    Defer([sound] { PlaySound(kSaves[sound]); }, SAVE_SOUND_DELAY);
}

void Game::PlayerKickResult(const Kick& kick, KickResultType kickResultType, bool isFinished) {
    if (GoalKeeper* k = goalKeeper.Get())
        k->Hide();
    GoalKeeperEmotion* emotion = goalKeeperEmotion.Get();
    if (emotion)
        emotion->Show();
    const engine::Handle<Game> self = HandleAs<Game>();
    // A negative delay means that the game goes on. It is kept in a member so that next can
    // capture a single handle; AfterKickResult reads it later. For a finished game, soundId 3
    // gives the long delay, 1 or 2 the short one.
    _endDelay = !isFinished ? -1.f : kick.soundId == 3 ? END_DELAY_LONG : END_DELAY_SHORT;
    // Callbacks of no more than two handles: a std::function keeps them without allocating.
    const auto next = [self] {
        if (Game* g = self.Get())
            g->AfterKickResult();
    };
    if (kickResultType == KickResultType::Goal) {
        playerGoals += 1;
        if (Scoreboard* s = playerScoreboard.Get())
            s->SetCount(playerGoals);
        Notification::Show(Texts::GOAL, 2);
        // Each path must lead to next exactly once, or the round would stall or advance twice.
        // With an emotion object the negative emotion plays two times in a row and the second one
        // calls next; without it next runs at once.
        if (emotion) {
            const engine::Handle<GoalKeeperEmotion> second = emotion->HandleAs<GoalKeeperEmotion>();
            emotion->ShowNegativeEmotion([second, next] {
                if (GoalKeeperEmotion* e = second.Get())
                    e->ShowNegativeEmotion(next);
            });
        } else {
            next();
        }
        PlaySound(kApproval);
    } else {
        if (emotion) {
            emotion->ShowPositiveEmotion(next);
        } else {
            next();
        }
        PlaySound(kDisapproval);
    }
}

// Closes the round: either the next kick is prepared or the service is told to end the game after
// the delay chosen in PlayerKickResult.
void Game::AfterKickResult() {
    if (_endDelay < 0.f) {
        PlayerGetReady();
        return;
    }
    const engine::Handle<Game> self = HandleAs<Game>();
    Defer(
        [self] {
            // The game and its service are looked up when the delay is over, as either may have
            // gone in the meantime.
            if (Game* g = self.Get(); g && g->turnService)
                g->turnService->EndGame();
        },
        _endDelay);
}

} // namespace Penalty
