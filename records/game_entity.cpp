/*
 * Turns the text id of a game record into its enumerator, throwing where the parser returns
 * nothing.
 */
#include "records/game_entity.h"

#include <stdexcept>

namespace Base::Network {

MinigameType GameEntity::GeType() const {
    if (auto type = ParseMinigameType(gameId)) {
        return *type;
    }
    throw std::invalid_argument("GameEntity::GeType: unknown game id \"" + gameId + "\"");
}

} // namespace Base::Network
