// What a game pays when it ends: every prize is drawn within the ranges its rate advertises, so a rate row and
// the purchase window promise exactly what a win can pay. A tomb walk may also end early by taking the bonus it
// offers after each survived step; the offer grows with the steps and stays within the rate's bonus range.
#pragma once
#include <optional>

#include "records/game_entity.h"
#include "records/game_turn_entity.h"
#include "rules/random_source.h"

namespace rules {

using Base::Network::GameResultEntity;
using Base::Network::GameTurnEntity;
using Base::Network::MinigameType;
using Base::Network::RateEntity;

enum class Ending { Lost, Won, TookOffer };

/// The bonus on offer after `stepsDone` of a `steps`-step tomb walk: a growing share of the rate's highest bonus,
/// at least 1; 0 before the first step, once the walk is over, and for a rate with no bonus.
int TombOffer(const RateEntity& rate, int stepsDone, int steps);

/// The bonus `record` offers to a player who stops now: TombOffer for an unfinished tomb walk, else 0.
int BonusOffer(MinigameType type, const RateEntity& rate, const GameTurnEntity& record);

/// How a game ends by its last turn, the one at `lastPosition`: won when its slot is above 0. A record with no
/// slot there (nothing played) is lost.
Ending ByLastTurn(MinigameType type, const GameTurnEntity& record, int lastPosition);

/// How a game ends when its end is asked for now: a finished record by its last turn, an unfinished one that
/// offers a bonus by taking it; nothing for an unfinished game without an offer.
std::optional<Ending> EndingNow(MinigameType type, const RateEntity& rate, const GameTurnEntity& record,
                                int lastPosition);

/// The prizes of a game of `rate` that ended so.
/// - Won: bonus 1..the rate's highest (a tomb walk never less than its last offer plus one, within the range),
///   experience and shards anywhere in the rate's ranges, 100 points per rate id.
/// - Lost: no bonus and no points; 10 experience and 5 shards, brought into the rate's ranges.
/// - TookOffer: the offered bonus; experience, shards and points of a win scaled by the share of the walk done.
GameResultEntity PrizesOf(Ending ending, MinigameType type, const RateEntity& rate, const GameTurnEntity& record,
                          RandomSource& random);

} // namespace rules
