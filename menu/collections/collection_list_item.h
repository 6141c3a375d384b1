// CollectionListItem: one collection on the collections screen: name, level badge, progress, its items, and the
// reward of its level (claimable once every item is complete).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "records/collection_entity.h"
#include "ui_kit/base_list_item.h"
#include "ui_kit/list_items_manager.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace UI {

class HelpCloud;

class CollectionListItem : public BaseListItem {
public:
    /// Set by the collections window each time it is shown; shared by every row.
    static inline std::function<void(std::shared_ptr<Base::Network::CollectionEntity>,
                                     std::shared_ptr<Base::Network::CollectionItemEntity>)>
        OnBuyTicketClickedAction;
    static inline std::function<void(std::shared_ptr<Base::Network::CollectionEntity>)> OnGetRewardClickedAction;

    BaseListItem* ItemTemplate = nullptr;
    engine::ui::Text* GameName = nullptr;
    engine::ui::Image* LevelIcon = nullptr;
    /// Badges of levels 1, 2 and 3.
    std::vector<engine::SpritePtr> LevelIcons;
    engine::ui::Image* LevelProgress = nullptr;
    engine::ui::Text* RewardTitleText1 = nullptr;
    engine::ui::Text* RewardTitleText2 = nullptr;
    engine::ui::Text* RewardText1 = nullptr;
    engine::ui::Text* RewardText2 = nullptr;
    engine::ui::Text* RewardGet = nullptr;
    engine::SceneObject* RewardActive = nullptr;
    engine::SceneObject* RewardPassive = nullptr;
    std::vector<HelpCloud*> HelpClouds;

    /// Takes a CollectionEntity.
    void Init(std::shared_ptr<Base::Network::BaseEntity> entity) override;
    void GetRewardBtnPressed();
    const std::shared_ptr<Base::Network::CollectionEntity>& Data() const { return _data; }
    std::vector<BaseListItem*> ItemRows() const {
        return _itemsManager ? _itemsManager->Items() : std::vector<BaseListItem*>{};
    }

    /// Index into LevelIcons for a level: below 1 counts as level 1, above 3 as level 3.
    static size_t LevelIconIndex(int level);

    static engine::TemplatePtr MakeTemplate();

private:
    std::unique_ptr<ListItemsManager> _itemsManager;
    std::shared_ptr<Base::Network::CollectionEntity> _data;
};

} // namespace UI
