// ChooseGameListItem: one selectable game card of the choose-game window; games whose level is below the current
// rate cannot be picked.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "records/game_entity.h"
#include "ui_kit/base_list_item.h"

namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

namespace UI::ChooseGame {

class ChooseGameListItem : public BaseListItem {
public:
    /// Set by the choose-game window each time it is shown; shared by every row.
    static inline std::function<void(ChooseGameListItem*, std::shared_ptr<Base::Network::GameEntity>)>
        OnChooseClickedAction;

    engine::ui::Image* GameIcon = nullptr;
    engine::ui::Button* Button = nullptr;
    /// Shown while the row is selected.
    std::vector<engine::SceneObject*> SelectedObjects;
    bool Selected = false;

    void Init(std::shared_ptr<Base::Network::BaseEntity> entity) override;
    void OnItemPressed();
    void SetSelected(bool selected);
    const std::shared_ptr<Base::Network::GameEntity>& Data() const { return _data; }

    static engine::TemplatePtr MakeTemplate();

private:
    std::shared_ptr<Base::Network::GameEntity> _data;
};

} // namespace UI::ChooseGame
