#include "records/responses.h"

namespace Base::Network::detail {

bool NoNullRecords(const GameEntity& game) {
    return NoNullRecords(game.tickets) && NoNullRecords(game.rates);
}

bool NoNullRecords(const UserEntity& user) {
    return NoNullRecords(user.games);
}

bool NoNullRecords(const CollectionEntity& collection) {
    return NoNullRecords(collection.items);
}

} // namespace Base::Network::detail
