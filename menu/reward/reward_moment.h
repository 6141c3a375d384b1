// RewardMoment: back in the menu after a kept game, the won coins and shards fly from the middle of the screen to
// the player panel's counters, which count up from the figures shown before the game as they land, the panel's
// bar runs to the fresh record's figure, and a level filled or a rate opened shows a short card. Nothing here
// takes taps but the card: a tap anywhere ends the flight at once, and a tap closes the card.
#pragma once
#include <string>
#include <vector>

#include "base/base_behaviour.h"
#include "records/user_entity.h"
#include "ui_kit/reward_ledger.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace UI {

class PlayerPanel;
class ResultReveal;

class RewardMoment : public Base::BaseBehaviour {
public:
    /// Flyers of each kind, made once with the menu and reused.
    static constexpr int kFlyers = 6;
    static constexpr float kFlyStart = 0.15f;
    static constexpr float kStagger = 0.08f;
    static constexpr float kFlyTime = 0.75f;
    /// How long the card stays when nobody taps it.
    static constexpr float kCardTime = 4.f;
    /// The card's height with the opened rates under the level, and without them.
    static constexpr float kCardTall = 380.f;
    static constexpr float kCardShort = 250.f;

    std::vector<engine::ui::Image*> CoinFlyers;
    std::vector<engine::ui::Image*> ShardFlyers;
    engine::SceneObject* LevelUpCard = nullptr;
    engine::ui::Text* LevelUpTitleText = nullptr;
    engine::ui::Text* LevelUpLevelText = nullptr;
    engine::ui::Text* LevelUpNumberText = nullptr;
    engine::ui::Text* LevelUpUnlocksText = nullptr;
    PlayerPanel* Panel = nullptr;
    ResultReveal* Counters = nullptr;

    /// Plays the moment out: the panel already shows `now`; it is set back to `before` and counts up to `now`.
    void Play(const PlayerStanding& before, const Base::Network::UserEntity& now, const CreditedPrizes& prizes);
    /// Ends the flight (the card, if any, comes next), or closes the card.
    void Skip();
    bool Running() const { return _phase != Phase::Idle; }

    /// The lines of the rates that `now` opens over `before`, game by game in the record's order ("Пенальти:
    /// ставка 2"); a game `before` did not hold opens nothing.
    static std::vector<std::string> OpenedRates(const PlayerStanding& before, const Base::Network::UserEntity& now);
    /// The layout: the flyers and the card, under `parent` (the menu canvas), inactive.
    static RewardMoment& Build(engine::SceneObject& parent, PlayerPanel& panel);

protected:
    void Update() override;

private:
    enum class Phase { Idle, Flight, Card };
    void PlaceFlyers(float t);
    void EndFlight();
    void Close();

    Phase _phase = Phase::Idle;
    float _t = 0.f;
    int _coins = 0;
    int _shards = 0;
    bool _showCard = false;
    int _landed = 0;
};

} // namespace UI
