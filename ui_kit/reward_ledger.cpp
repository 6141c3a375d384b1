// The ledger's copies of the player's figures and the experience bar's legs.
#include "ui_kit/reward_ledger.h"

#include <algorithm>

namespace UI {

// Copies a user record into plain figures and splits an experience gain into stretches of the bar,
// with a new one for each level passed. Null games are left out of the copy, and a game not found
// there reads as level 0.
PlayerStanding PlayerStanding::Of(const Base::Network::UserEntity& user) {
    PlayerStanding s;
    s.level = user.level;
    s.experience = user.experience;
    s.experienceForNextLevel = user.experienceForNextLevel;
    s.bonus = user.bonus;
    s.shards = user.shards;
    for (const auto& game : user.games) {
        if (game)
            s.gameLevels.emplace_back(game->gameId, game->level);
    }
    return s;
}

int PlayerStanding::GameLevel(const std::string& gameId) const {
    for (const auto& [id, level] : gameLevels) {
        if (id == gameId)
            return level;
    }
    return 0;
}

std::vector<ExperienceLeg> ExperienceLegs(const PlayerStanding& standing, int gained, int maxLegs) {
    const int need = standing.experienceForNextLevel;
    if (need <= 0) {
        return {{standing.level, 0.f, 0.f}};
    }
    const auto fraction = [need](long long v) {
        return std::clamp(static_cast<float>(v) / static_cast<float>(need), 0.f, 1.f);
    };
    long long at = std::clamp(standing.experience, 0, need);
    long long left = std::max(gained, 0);
    int level = standing.level;
    std::vector<ExperienceLeg> legs;
    // 800 of 1000 plus 1400 gives a leg from 0.8 to 1 (200 spent), a full one (1000 spent) and a
    // closing leg to 0.2. The +1 keeps room for that closing leg within maxLegs.
    while (at + left >= need && static_cast<int>(legs.size()) + 1 < maxLegs) {
        legs.push_back({level, fraction(at), 1.f});
        left -= need - at;
        at = 0;
        ++level;
    }
    // Past the last leg allowed, whatever is left fills the bar at most to full.
    legs.push_back({level, fraction(at), fraction(at + left)});
    return legs;
}

} // namespace UI
