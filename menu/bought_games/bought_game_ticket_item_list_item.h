// BoughtGameTicketItemListItem: one ticket under a game of the bought-games window: a held ticket of a rate
// (its stars, cost and count) or the training ticket, with a play button.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "menu/bought_games/game_ticket_entity.h"
#include "ui_kit/base_list_item.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace UI::BoughtGames {

class BoughtGameTicketItemListItem : public BaseListItem {
public:
    /// Set by the game rows on every fill; shared by every ticket row.
    static inline std::function<void(std::shared_ptr<GameTicketEntity>)> OnBtnPlayClickedAction;

    std::shared_ptr<GameTicketEntity> Data;

    std::vector<engine::SceneObject*> LevelIcons;
    engine::ui::Text* AmountText = nullptr;
    engine::ui::Text* CountText = nullptr;
    engine::ui::Image* IconImage = nullptr;
    engine::SceneObject* RealTicketGroup = nullptr;
    engine::SceneObject* TrainingTicketGroup = nullptr;
    engine::SceneObject* CountObject = nullptr;

    /// Keeps the record when it is a GameTicketEntity (else none), and shows the ticket.
    void Init(std::shared_ptr<Base::Network::BaseEntity> entity) override;
    void OnBtnPlayClicked();

    static engine::TemplatePtr MakeTemplate();
};

} // namespace UI::BoughtGames
