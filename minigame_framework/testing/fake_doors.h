// Fakes behind a mini-game's two doors, for the games' tests: turns answered as the test says, and every request
// and sound the game makes recorded so a test can check them.
#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "minigame_framework/turn_service.h"
#include "records/game_turn_entity.h"

namespace Base::MiniGames::test {

using TurnRecord = std::shared_ptr<Network::GameTurnEntity>;

/// A record as the turn service hands it over: the slots (-1 unplayed), whether the game is over, its bonus prize.
inline TurnRecord Record(std::vector<int> state, bool finished = false, int bonus = 0) {
    auto r = std::make_shared<Network::GameTurnEntity>();
    r->state = std::move(state);
    r->finished = finished;
    r->bonusPrize = bonus;
    return r;
}

class FakeTurns : public TurnService {
public:
    /// What StartGame hands the game (null: no record at all).
    TurnRecord start = Record({-1});
    /// How a turn is answered, inside DoTurn: the record for the position played, or null for the error callback.
    /// Unset, the turn stays in flight: its callbacks wait in heldComplete and heldError for the test to call.
    std::function<TurnRecord(int position)> answer;

    /// Every turn answered with `record` (null: every turn fails through the error callback).
    void AnswerEvery(TurnRecord record) {
        answer = [record](int) { return record; };
    }
    /// The n-th turn answered with the n-th record; the last one answers every turn after it.
    void AnswerInOrder(std::vector<TurnRecord> records) {
        answer = [records = std::move(records), next = std::size_t{0}](int) mutable {
            return records.empty() ? nullptr : records[std::min(next++, records.size() - 1)];
        };
    }
    /// Turns from now on stay in flight.
    void Hold() { answer = nullptr; }

    // What the game asked of the door, in order.
    std::vector<int> turns;
    std::vector<std::string> failures;
    int starts = 0, endGames = 0, backToMenu = 0, exitWindows = 0;
    /// The record the game holds now: the one StartGame gave, then each answer.
    TurnRecord current;
    TurnCallback heldComplete;
    std::function<void()> heldError;

    TurnRecord StartGame(bool) override {
        ++starts;
        current = start;
        return start;
    }
    void DoTurn(int position, TurnCallback onComplete, std::function<void()> onError) override {
        turns.push_back(position);
        if (!answer) {
            heldComplete = std::move(onComplete);
            heldError = std::move(onError);
            return;
        }
        if (TurnRecord record = answer(position)) {
            current = record;
            if (onComplete)
                onComplete(record);
        } else if (onError) {
            onError();
        }
    }
    void EndGame() override { ++endGames; }
    void FailTurn(const std::string& why) override { failures.push_back(why); }
    void BackToMainMenu() override { ++backToMenu; }
    void ShowExitWindow() override { ++exitWindows; }
};

class FakeSounds : public SoundOutput {
public:
    /// Every sound in order: a one-shot by its key, a loop as "loop:" + key, a stopped loop as "stop:" + channel.
    std::vector<std::string> played;

    void SoundPlay(const std::string& key) override { played.push_back(key); }
    void LoopPlay(const std::string& key, int) override { played.push_back("loop:" + key); }
    void LoopStop(int channel) override { played.push_back("stop:" + std::to_string(channel)); }

    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(played.begin(), played.end(), entry));
    }
    /// Entries that start with `prefix` ("Penalty_Goal_Comment" counts every numbered comment).
    int CountPrefix(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(played.begin(), played.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
    }
};

} // namespace Base::MiniGames::test
