// GameItemEntity: one game row of the bought-games window: the game and its ticket rows (GameTicketEntity).
#pragma once
#include <memory>
#include <vector>

#include "records/game_entity.h"

namespace UI::BoughtGames {

struct GameItemEntity : Base::Network::BaseEntity {
    std::shared_ptr<Base::Network::GameEntity> Game;
    std::vector<std::shared_ptr<Base::Network::BaseEntity>> Tickets;
};

} // namespace UI::BoughtGames
