/*
 * Searches decoded records for null list elements and for negative numbers. The null check has to
 * pass first, because the negative checks dereference list elements without testing them;
 * from_json calls them in that order.
 */
#include "records/responses.h"

#include <initializer_list>
#include <utility>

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

namespace {
// Gives the name of the first field below 0, so the listed order decides which one is reported.
// Zero passes, and an empty string means no fault.
std::string Check(std::initializer_list<std::pair<const char*, int>> fields) {
    for (const auto& [name, value] : fields) {
        if (value < 0)
            return name;
    }
    return {};
}
} // namespace

std::string NegativeValue(const UserEntity& user) {
    auto problem = Check({{"level", user.level}, {"bonus", user.bonus}, {"shards", user.shards}});
    // Every loop condition tests for an empty problem, so the first fault ends all of them and no
    // later check overwrites it.
    for (size_t g = 0; problem.empty() && g < user.games.size(); ++g) {
        const GameEntity& game = *user.games[g];
        problem = Check({{"games[].level", game.level}});
        for (size_t t = 0; problem.empty() && t < game.tickets.size(); ++t)
            problem = Check({{"games[].tickets[].count", game.tickets[t]->count}});
        for (size_t r = 0; problem.empty() && r < game.rates.size(); ++r)
            problem = Check({{"games[].rates[].cost", game.rates[r]->cost}});
    }
    return problem;
}

std::string NegativeValue(const CollectionEntity& collection) {
    auto problem = Check({{"level", collection.level}});
    for (size_t i = 0; problem.empty() && i < collection.items.size(); ++i) {
        problem = Check({{"items[].shards", collection.items[i]->shards},
                         {"items[].shardsRequired", collection.items[i]->shardsRequired}});
    }
    return problem;
}

} // namespace Base::Network::detail
