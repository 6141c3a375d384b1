// RewardLedger: what the menu last showed of the player, and the prizes of a finished game that the menu has still
// to play out. The result window of a mini-game scene runs its experience bar from the figures noted here; the
// menu, back from the game, flies the noted prizes to the player panel and compares the fresh record with them.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/singlton.h"
#include "records/game_turn_entity.h"
#include "records/user_entity.h"

namespace UI {

/// The player's figures as the menu showed them, copied: the records they came from may change in place.
struct PlayerStanding {
    int level = 0;
    int experience = 0;
    int experienceForNextLevel = 0;
    int bonus = 0;
    int shards = 0;
    /// Each game's id and level (a game's level opens its rates).
    std::vector<std::pair<std::string, int>> gameLevels;

    static PlayerStanding Of(const Base::Network::UserEntity& user);
    /// The level of `gameId`; 0 for a game the record does not hold.
    int GameLevel(const std::string& gameId) const;
};

/// The prizes a kept game credited, as its end answer carried them.
struct CreditedPrizes {
    int bonus = 0;
    int shards = 0;
    int experience = 0;
};

class RewardLedger : public Base::Singlton<RewardLedger> {
public:
    /// Whether a paid game's prizes are kept by the session (a signed-in online player); set by the menu. Empty
    /// means not kept: a scene started on its own keeps nothing.
    std::function<bool()> PrizesKeptRule;
    /// The figures the player panel shows now; none before the first record.
    std::optional<PlayerStanding> Standing;
    /// Set by the result window of a kept game; taken by the menu when the fresh record arrives.
    std::optional<CreditedPrizes> Pending;

    bool PrizesKept() const { return PrizesKeptRule && PrizesKeptRule(); }
    /// Clears what belongs to a session (at a sign-in or a logout).
    void Forget() {
        Standing.reset();
        Pending.reset();
    }
};

/// One stretch of the experience bar: at `level`, from one fill to another (0..1).
struct ExperienceLeg {
    int level = 0;
    float from = 0.f;
    float to = 0.f;
};

/// The bar's run from the standing through `gained` experience: one leg, or one per level filled on the way. The
/// threshold of a level not reached yet is not known to the client, so later legs are measured against the last one
/// known; the fresh record in the menu then shows the exact figure. At most `maxLegs` legs, the last one ending
/// where the run ends. Without a threshold (a guest's record) the bar does not move.
std::vector<ExperienceLeg> ExperienceLegs(const PlayerStanding& standing, int gained, int maxLegs = 4);

} // namespace UI
