// GamesListItem: one card of the games screen: the game's icon, name and level stars, and the "locked" notice a
// signed-in player sees when tapping a game whose level is still 0.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"
#include "records/game_entity.h"
#include "ui_kit/base_list_item.h"

namespace engine::ui {
class Image;
class Text;
class CanvasGroup;
} // namespace engine::ui
namespace UI {
class HelpCloud;
}

namespace Base::Games {

class GamesListItem : public ::UI::BaseListItem {
public:
    /// Set by the games window each time it is shown; shared by every row.
    static inline std::function<void(std::shared_ptr<Network::GameEntity>)> OnChooseAction;

    engine::ui::Image* IconImage = nullptr;
    engine::ui::Text* NameText = nullptr;
    std::vector<engine::SceneObject*> Stars;
    std::vector<::UI::HelpCloud*> HelpClouds;
    /// The count of tickets held for this game, on the card's corner; hidden with none.
    engine::SceneObject* TicketsBadge = nullptr;
    engine::ui::Text* TicketsBadgeText = nullptr;
    engine::ui::CanvasGroup* LockedPanel = nullptr;
    engine::ui::Text* LockedPanelText = nullptr;
    /// Seconds the notice stays fully visible.
    float LockedPanelShowTime = 1.2f;

    void Init(std::shared_ptr<Network::BaseEntity> entity) override;
    /// A locked game (level 0 in a normal session) shows the notice; any other is handed to OnChooseAction.
    void ItemClicked();
    void ShowLockedPanel();
    void HideLockedPanel();
    const std::shared_ptr<Network::GameEntity>& Data() const { return _data; }
    /// The tickets held for `game`, over all its rates.
    static int TicketsHeld(const Network::GameEntity& game);

    /// The row as the games window's list holds it.
    static engine::TemplatePtr MakeTemplate();

private:
    engine::Sequence _lockedPanelSequence;
    std::shared_ptr<Network::GameEntity> _data;
};

} // namespace Base::Games
