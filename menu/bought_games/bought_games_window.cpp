// The bought-games window: one column per game of the catalogue, and what its ticket buttons do.
#include "menu/bought_games/bought_games_window.h"

#include "catalogue/mini_games_system.h"
#include "engine/core/guard.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_service.h"
#include "game_system/game_system.h"
#include "menu/bought_games/bought_game_list_item.h"
#include "menu/bought_games/column_grid.h"
#include "menu/main_menu_system.h"

namespace UI::BoughtGames {

void BoughtGamesWindow::Show() {
    auto* gs = Base::GameSystem::Instance();
    const bool locked = gs && gs->CurrentMode == Base::GameSystem::Mode::Normal;
    EntityList games;
    for (const auto& game : Base::MiniGames::MiniGamesSystem::Instance().Controller.Games()) {
        if (!game)
            continue;
        auto item = std::make_shared<GameItemEntity>();
        item->Game = game;
        for (const auto& ticket : game->tickets) {
            // An entry with nothing left to play (no tickets, no game in progress) is not a ticket.
            if (ticket && (ticket->count > 0 || !ticket->isNew))
                item->Tickets.push_back(GameTicketEntity::Generate(game->gameId, ticket));
        }
        // A game still locked on the games screen (a signed-in player's game of level 0) offers no training
        // either: this window is no side door into it.
        if (!locked || game->level > 0) {
            auto training = std::make_shared<Base::Network::TicketEntity>();
            training->rateId = Base::Network::TicketEntity::kTrainingRateId;
            training->count = 1;
            item->Tickets.push_back(GameTicketEntity::Generate(game->gameId, training));
        }
        games.push_back(item);
    }
    auto self = HandleAs<BoughtGamesWindow>();
    BoughtGameListItem::OnBtnChooseClickedAction = [self](std::shared_ptr<GameTicketEntity> ticket) {
        if (auto* window = self.Get())
            window->OnBtnPlayGameClicked(std::move(ticket));
    };
    SetGestMode(!gs || gs->CurrentMode == Base::GameSystem::Mode::Guest);
    Init(games);
    BaseWindow::Show();
    // The columns just made (the list pools them) are placed by the grid at every shape from now on.
    engine::SceneObject* container = ItemTemplate ? ItemTemplate->GetSceneObject().Parent() : nullptr;
    auto* grid = container ? container->GetComponent<ColumnGrid>() : nullptr;
    if (engine::Expected(!grid))
        return;
    if (auto* box = container->GetComponent<engine::ui::RectTransform>())
        engine::ui::UiService::Of(GetWorld()).LayoutBranch(*box);
    grid->AdoptChildren();
}

void BoughtGamesWindow::SetGestMode(bool isEnable) {
    if (CollectionsBtn)
        CollectionsBtn->SetActive(!isEnable);
}

void BoughtGamesWindow::CloseBtnPressed() {
    Hide();
}

void BoughtGamesWindow::CollectionsBtnPressed() {
    Hide();
    if (auto* gs = Base::GameSystem::Instance())
        gs->GoToCollections();
}

void BoughtGamesWindow::OnBtnPlayGameClicked(std::shared_ptr<GameTicketEntity> ticketEntity) {
    Hide();
    auto* gs = Base::GameSystem::Instance();
    if (engine::Expected(!gs || !ticketEntity || !ticketEntity->Ticket))
        return;
    gs->CurrentGameId = ticketEntity->GameId;
    gs->PlayGame(ticketEntity->Ticket);
}

} // namespace UI::BoughtGames
