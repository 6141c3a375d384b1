// GamesWindow: the games screen of the main menu; lists the user's mini-games in the order of the game data.
// A signed-in player goes on to the rates of the chosen game, a guest straight into a training game.
#pragma once
#include <memory>

#include "records/game_entity.h"
#include "ui_kit/base_list_window.h"

namespace UI {
class CardGrid;
}

namespace Base::Games {

class GamesWindow : public ::UI::BaseListWindow {
public:
    engine::SceneObject* CollectionsBtn = nullptr;
    /// Places the game cards; set on the template.
    ::UI::CardGrid* Grid = nullptr;

    void Show() override;
    void Init(const ::UI::EntityList& listData) override;
    void CollectionsBtnClicked();
    /// Opens the window of every game with its tickets: another way to play a held ticket or to train.
    void BoughtGamesBtnClicked();
    /// The choice of a row: remembers the game, then opens its rates (normal session) or trains (guest).
    void ItemChoosen(std::shared_ptr<Network::GameEntity> game);
    /// The ticket a guest plays on: never sent to the server.
    static std::shared_ptr<Network::TicketEntity> GenerateTrainTicket();

    /// Builds the window (hidden) under the menu canvas.
    static GamesWindow& Build(engine::SceneObject& parent);
};

} // namespace Base::Games
