// BoughtGameListItem: one game of the bought-games window: its icon, name and level stars over its own list of
// ticket rows (the held tickets, then the training ticket).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "menu/bought_games/game_item_entity.h"
#include "menu/bought_games/game_ticket_entity.h"
#include "ui_kit/list_items_manager.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace UI::BoughtGames {

class BoughtGameTicketItemListItem;

class BoughtGameListItem : public BaseListItem {
public:
    /// Set by the window on show; handed on to the ticket rows.
    static inline std::function<void(std::shared_ptr<GameTicketEntity>)> OnBtnChooseClickedAction;

    engine::ui::Image* GameIcon = nullptr;
    engine::ui::Text* GameName = nullptr;
    std::vector<engine::SceneObject*> Stars;
    /// Shown in place of the ticket rows when the game has none to play (still locked).
    engine::ui::Text* LockedText = nullptr;
    BoughtGameTicketItemListItem* ItemTemplate = nullptr;
    std::shared_ptr<GameItemEntity> Data;

    void Init(std::shared_ptr<Base::Network::BaseEntity> baseEntity) override;
    std::vector<BaseListItem*> TicketRows() const {
        return _itemsManager ? _itemsManager->Items() : std::vector<BaseListItem*>{};
    }

    static engine::TemplatePtr MakeTemplate();

private:
    std::unique_ptr<ListItemsManager> _itemsManager;
};

} // namespace UI::BoughtGames
