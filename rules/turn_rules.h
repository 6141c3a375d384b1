// How a turn is decided and written: the outcome draw, each kind's slot layout in `state`, which moves a record can
// take, and when a game is over. The server and the device's emulation both play turns through these.
#pragma once
#include "records/game_turn_entity.h"
#include "rules/random_source.h"

namespace rules {

using Base::Network::GameTurnEntity;
using Base::Network::MinigameType;

/// Slots of a fresh record: AlienInvasion `turns`, Fighter and Penalty 3, RelicHunter 2 x `turns`.
int SlotCount(MinigameType type, int turns);

/// A turn's outcome: GameTurnEntity::kWon or kLost, each with chance one half.
int DrawOutcome(RandomSource& random);

/// Throws std::out_of_range when turn number `turn` (1 for the first) at `position` has no slot in the record, or
/// names a tomb door other than 0 and 1.
void CheckTurnSlots(MinigameType type, int turn, int position, const GameTurnEntity& record);

/// Writes `outcome` as turn number `turn` (1 for the first) of a game of `turnCount` turns at `position`, and sets
/// `finished`: after `turnCount` turns, at the first won air strike or penalty kick, at the first wrong tomb door.
/// Clears the record's bonus offer. Throws as CheckTurnSlots does, leaving the record as it was.
void PlayTurn(MinigameType type, int turnCount, int turn, int position, int outcome, GameTurnEntity& record);

/// Whether a player may send `position` next: an unplayed base or kick for the air strike and the penalty, a door
/// (0 or 1) for the tomb, 0 or 1 for the alien gates; never on a finished record. A turn past the last slot is
/// still refused by PlayTurn.
bool TurnAllowed(MinigameType type, const GameTurnEntity& record, int position);

/// Steps of a tomb walk played: the leading pairs of `state` with both entries written. While the walk goes on,
/// every one of them was survived.
int TombStepsPlayed(const GameTurnEntity& record);

} // namespace rules
