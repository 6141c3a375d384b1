// A game in progress as the server decides it, turn by turn, and the prizes once it is over. The `state`
// array is the contract between the server and the four mini-games; `Result` is how each game reads it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "records/base_entity.h"
#include "records/minigame_type.h"

namespace Base::Network {

struct GameTurnEntity : BaseEntity {
    /// Slot values of `state`.
    static constexpr int kNotPlayed = -1;
    static constexpr int kLost = 0;
    static constexpr int kWon = 1;

    int bonusPrize = 0; ///< won so far in this game
    /// Per-slot outcomes. AlienInvasion: one slot per turn. Fighter: one per enemy base. Penalty: one per kick.
    /// RelicHunter: a pair per step, entries 2k and 2k+1, where 2k+1 is the door sent as position 0.
    std::vector<int> state;
    std::string ticketId;  ///< the server's id of the game; goes into the turn and end paths
    bool finished = false; ///< only the end request may follow

    /// The outcome of the slot that answers `position` for a game of kind `type` (kWon, kLost, kNotPlayed);
    /// games count a result above 0 as a won turn. AlienInvasion ignores `position`. RelicHunter reads the
    /// last played pair: position 0 is its last played entry, any other position the entry before it, and an
    /// empty `state` gives 0.
    /// Throws std::invalid_argument for a `type` outside the enumerators, and std::out_of_range when the slot
    /// does not exist (position outside `state`, an empty AlienInvasion `state`, a RelicHunter `state` that
    /// starts unplayed). Ask only of a record answered to a turn: that one always holds the slot.
    int Result(MinigameType type, int position) const;

    /// The outcome of the last slot played: the final entry of a full `state`, else the entry before the
    /// first unplayed one; 0 when nothing was played.
    int GetLastResult() const;

    /// The tomb walk's pair order, the one place every reader and writer of a RelicHunter record takes it from:
    /// the entry of step `step` that answers the door sent as `position` (0, the left one: 2·step + 1; any other,
    /// the right one: 2·step).
    static long RelicHunterEntry(long step, int position) { return 2 * step + (position == 0 ? 1 : 0); }

    /// Writes the record as JSON to the engine's log.
    void PrintState() const;
};
ENGINE_JSON_RECORD(GameTurnEntity, bonusPrize, state, ticketId, finished)

/// The prizes of a finished game.
struct GameResultEntity : BaseEntity {
    int bonusPrize = 0; ///< above 0 means the game was won
    int shardsPrize = 0;
    int experience = 0;
    int points = 0;
};
ENGINE_JSON_RECORD(GameResultEntity, bonusPrize, shardsPrize, experience, points)

} // namespace Base::Network
