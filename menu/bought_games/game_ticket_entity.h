// GameTicketEntity: one ticket row of the bought-games window: the game it belongs to and the ticket itself.
#pragma once
#include <memory>
#include <string>

#include "records/game_entity.h"

namespace UI::BoughtGames {

struct GameTicketEntity : Base::Network::BaseEntity {
    std::string GameId;
    std::shared_ptr<Base::Network::TicketEntity> Ticket;

    static std::shared_ptr<GameTicketEntity> Generate(const std::string& gameId,
                                                      std::shared_ptr<Base::Network::TicketEntity> ticket) {
        auto entity = std::make_shared<GameTicketEntity>();
        entity->GameId = gameId;
        entity->Ticket = std::move(ticket);
        return entity;
    }
};

} // namespace UI::BoughtGames
