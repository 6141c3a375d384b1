// BoughtGamesWindow: every game of the user with the tickets held for it and a training ticket, in columns; a
// second road to a game besides the rates window: a ticket's play button starts that game on that ticket.
#pragma once
#include <memory>

#include "menu/bought_games/game_ticket_entity.h"
#include "ui_kit/base_list_window.h"

namespace UI::BoughtGames {

class BoughtGamesWindow : public BaseListWindow {
public:
    /// The way on to the collections (signed-in players only).
    engine::SceneObject* CollectionsBtn = nullptr;

    void Show() override;
    void SetGestMode(bool isEnable);
    /// Back to the games screen under the window.
    void CloseBtnPressed();
    void CollectionsBtnPressed();
    /// Hides the window and plays the game of the ticket on it.
    void OnBtnPlayGameClicked(std::shared_ptr<GameTicketEntity> ticketEntity);

    static BoughtGamesWindow& Build(engine::SceneObject& parent);
};

} // namespace UI::BoughtGames
