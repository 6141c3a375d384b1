// GameRatesListItem: one rate of the rates window: its icon, stars and cost, the tickets held, and whether it is
// locked (game level below the rate), buyable, or playable (with a pause mark for a game left unfinished).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"
#include "records/game_entity.h"
#include "ui_kit/base_list_item.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Graphic;
class Image;
class Text;
} // namespace engine::ui

namespace UI::GameRates {

class GameRatesListItem : public BaseListItem {
public:
    /// Set by the rates window each time it is shown; shared by every row.
    static inline std::function<void(std::shared_ptr<Base::Network::RateEntity>)> OnBuyItemAction;
    static inline std::function<void(std::shared_ptr<Base::Network::RateEntity>)> OnPlayItemAction;

    engine::ui::Text* RateText = nullptr;
    engine::ui::Text* LockedText = nullptr;
    engine::ui::Text* BuyText = nullptr;
    engine::ui::Text* CostText = nullptr;
    engine::SceneObject* CostObject = nullptr;
    /// What a ticket of the rate can win: the experience and shard ranges and the largest bonus prize.
    engine::ui::Text* PrizeText = nullptr;
    engine::ui::Text* CountText = nullptr;
    engine::SceneObject* CountObject = nullptr;
    engine::ui::Image* IconImage = nullptr;
    engine::ui::Image* PauseIcon = nullptr;
    engine::ui::Button* BuyBtn = nullptr;
    engine::ui::Button* LockedBtn = nullptr;
    engine::SceneObject* PlayBtn = nullptr;
    engine::SceneObject* LockedIcon = nullptr;
    /// Drawn without hue while the rate is locked (the grey material of the template).
    std::vector<engine::ui::Graphic*> GrayableItems;
    std::vector<engine::ui::Image*> Stars;
    engine::ui::CanvasGroup* LockedPanel = nullptr;
    engine::ui::Text* LockedPanelText = nullptr;
    /// Seconds the notice stays fully visible.
    float LockedPanelShowTime = 1.2f;

    /// Fills the row for a rate of the root object's current game.
    void Init(std::shared_ptr<Base::Network::BaseEntity> entity) override;
    void BuyItemPressed();
    void PlayItemPressed();
    void LockedItemPressed();
    void ShowLockedPanel(const std::string& text);
    void HideLockedPanel();

    const std::shared_ptr<Base::Network::RateEntity>& Data() const { return _data; }
    bool Locked() const { return _locked; }
    bool HasTickets() const { return _hasTickets; }

    /// The row as the rates window's list holds it.
    static engine::TemplatePtr MakeTemplate();

private:
    engine::Sequence _lockedPanelSequence;
    std::shared_ptr<Base::Network::RateEntity> _data;
    bool _locked = false;
    bool _hasTickets = false;
};

} // namespace UI::GameRates
