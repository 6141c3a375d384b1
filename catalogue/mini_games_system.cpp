/*
 * Looks up the current user's games, rates and tickets by scanning the controller's list afresh on
 * each call, so a replaced list takes effect at once. Rate and ticket lookups find the game first
 * and then share one search by rateId. Null entries are skipped and the first match wins.
 */
#include "catalogue/mini_games_system.h"

#include <algorithm>

namespace Base::MiniGames {

namespace {
template <class Entry> std::shared_ptr<Entry> FindByRate(const std::vector<std::shared_ptr<Entry>>& list, int rateId) {
    for (const auto& entry : list) {
        if (entry && entry->rateId == rateId) {
            return entry;
        }
    }
    return nullptr;
}
} // namespace

std::shared_ptr<Network::GameEntity> MiniGamesSystem::GetGame(std::string_view gameId) const {
    for (const auto& game : Controller.Games()) {
        if (game && game->gameId == gameId) {
            return game;
        }
    }
    return nullptr;
}

std::shared_ptr<Network::RateEntity> MiniGamesSystem::GetRate(std::string_view gameId, int rateId) const {
    auto game = GetGame(gameId);
    return game ? FindByRate(game->rates, rateId) : nullptr;
}

std::shared_ptr<Network::TicketEntity> MiniGamesSystem::GetTicket(std::string_view gameId, int rateId) const {
    auto game = GetGame(gameId);
    return game ? FindByRate(game->tickets, rateId) : nullptr;
}

int MiniGamesSystem::GetMaxCostLevel() const {
    // Starting from 0 makes that the answer for an empty list, and also when no level is above it.
    int best = 0;
    for (const auto& game : Controller.Games()) {
        if (game) {
            best = std::max(best, game->level);
        }
    }
    return best;
}

} // namespace Base::MiniGames
