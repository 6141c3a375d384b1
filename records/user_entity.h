// The signed-in user: profile figures and one entry per mini-game available to them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "records/base_entity.h"
#include "records/game_entity.h"

namespace Base::Network {

struct UserEntity : BaseEntity {
    int userId = 0;
    int level = 0;
    int experience = 0; ///< gathered within the current level
    int experienceForNextLevel = 0;
    std::string name;
    int bonus = 0;  ///< balance that tickets are paid with
    int shards = 0; ///< not yet placed in a collection item
    int wins = 0;
    int points = 0;
    std::vector<std::shared_ptr<GameEntity>> games;
};
ENGINE_JSON_RECORD(UserEntity, userId, level, experience, experienceForNextLevel, name, bonus, shards, wins, points,
                   games)

} // namespace Base::Network
