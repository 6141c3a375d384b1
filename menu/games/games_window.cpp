// The games screen: which games it lists and what choosing one does in each session mode.
#include "menu/games/games_window.h"

#include "catalogue/mini_games_system.h"
#include "engine/core/guard.h"
#include "game_system/game_system.h"
#include "menu/bought_games/bought_games_window.h"
#include "menu/game_rates/game_rates_window.h"
#include "menu/games/games_list_item.h"
#include "menu/main_menu_system.h"
#include "tutorial/tutorial_controller.h"
#include "ui_kit/card_grid.h"

namespace Base::Games {

void GamesWindow::Show() {
    auto self = HandleAs<GamesWindow>();
    // OnChooseAction is static and can outlive the window, so it captures a handle instead of
    // `this`: a tap after the window is destroyed gets null from Get() and does nothing.
    GamesListItem::OnChooseAction = [self](std::shared_ptr<Network::GameEntity> game) {
        if (GamesWindow* window = self.Get())
            window->ItemChoosen(std::move(game));
    };
    auto* gs = GameSystem::Instance();
    ::UI::EntityList games;
    if (gs) {
        // Editor order of the game data, not the server's: the menu always lists the games the same way.
        for (const auto& data : gs->MiniGamesDatas.MiniGamesDatas) {
            if (!data)
                continue;
            // A game the catalogue returns as null is left off the list, so the screen holds the
            // intersection of the game data and the catalogue, in game data order.
            if (auto game = MiniGames::MiniGamesSystem::Instance().GetGame(Network::MinigameTypeName(data->Type)))
                games.push_back(game);
        }
    }
    // Without a GameSystem this is false and `games` is empty, yet the window still opens, with
    // its collections button hidden.
    const bool normal = gs && gs->CurrentMode == GameSystem::Mode::Normal;
    if (CollectionsBtn)
        CollectionsBtn->SetActive(normal);
    // Calls the override below, so the cards are already in the grid when the base class shows the
    // window.
    Init(games);
    ::UI::BaseListWindow::Show();
    if (normal) {
        if (auto* tutorial = Tutorial::TutorialController::Instance())
            tutorial->ReportEvent(0);
    }
}

void GamesWindow::Init(const ::UI::EntityList& listData) {
    ::UI::BaseListWindow::Init(listData);
    // The base Init has to run first, because Items() is read here for the rows to hand to the
    // grid.
    if (Grid) {
        for (::UI::BaseListItem* row : Items())
            Grid->Adopt(row->GetSceneObject());
    }
}

void GamesWindow::CollectionsBtnClicked() {
    if (auto* gs = GameSystem::Instance())
        gs->GoToCollections();
}

void GamesWindow::BoughtGamesBtnClicked() {
    auto* gs = GameSystem::Instance();
    ::UI::MainMenuSystem* menu = gs && gs->MainMenu ? gs->MainMenu : ::UI::MainMenuSystem::Instance();
    if (menu && menu->BoughtGamesWindow)
        menu->BoughtGamesWindow->Show();
}

void GamesWindow::ItemChoosen(std::shared_ptr<Network::GameEntity> game) {
    auto* gs = GameSystem::Instance();
    if (engine::Expected(!gs || !game))
        return;
    // Stored before the modes part, because neither the rates window's Show() nor PlayGame() is
    // passed the game.
    gs->CurrentGameId = game->gameId;
    if (gs->CurrentMode == GameSystem::Mode::Normal) {
        ::UI::MainMenuSystem* menu = gs->MainMenu ? gs->MainMenu : ::UI::MainMenuSystem::Instance();
        if (menu && menu->GameRatesWindow)
            menu->GameRatesWindow->Show();
        return;
    }
    // Reached in every mode other than Normal; the training ticket carries a reserved rate id in
    // place of a real rate.
    gs->PlayGame(GenerateTrainTicket());
}

std::shared_ptr<Network::TicketEntity> GamesWindow::GenerateTrainTicket() {
    auto ticket = std::make_shared<Network::TicketEntity>();
    ticket->rateId = Network::TicketEntity::kTrainingRateId;
    ticket->count = 1;
    return ticket;
}

} // namespace Base::Games
