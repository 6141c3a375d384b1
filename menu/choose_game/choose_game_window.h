// ChooseGameWindow: the player's games as selectable cards for the current rate, with the rate's cost and the
// player's bonus. Nothing in the menu opens it yet, and its confirm button only closes it.
#pragma once
#include <memory>

#include "records/game_entity.h"
#include "ui_kit/base_list_window.h"

namespace engine::ui {
class Text;
}

namespace UI {
class CardGrid;
}

namespace UI::ChooseGame {

class ChooseGameListItem;

class ChooseGameWindow : public BaseListWindow {
public:
    engine::ui::Text* ChestCostText = nullptr;
    engine::ui::Text* UserBonusesText = nullptr;
    /// Places the game cards; set on the template.
    CardGrid* Grid = nullptr;

    void Show() override;
    void Init(const EntityList& listData) override;
    /// Closes the window when a game is selected; does nothing otherwise.
    void OnBtnChooseClicked();
    void OnBackClicked();
    const std::shared_ptr<Base::Network::GameEntity>& SelectedGame() const { return _selectedGame; }

    /// Builds the window (hidden) under a canvas.
    static ChooseGameWindow& Build(engine::SceneObject& parent);

private:
    void OnChooseClicked(ChooseGameListItem* row, std::shared_ptr<Base::Network::GameEntity> game);

    std::shared_ptr<Base::Network::GameEntity> _selectedGame;
};

} // namespace UI::ChooseGame
