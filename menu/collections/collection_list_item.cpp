// Filling a collection row and its item rows, and handing taps on them to the collections window.
#include "menu/collections/collection_list_item.h"

#include "engine/core/guard.h"
#include "menu/collections/collections_help.h"

#include <algorithm>
#include <string>

#include "base/extensions.h"
#include "base/localization.h"
#include "engine/ui/image.h"
#include "game_system/game_system.h"
#include "menu/collections/collection_item_list_entity.h"
#include "menu/collections/collection_item_list_item.h"
#include "menu/collections/collections_system.h"
#include "ui_kit/help_cloud.h"
#include "ui_kit/ui_bind.h"

namespace UI {

// Fills one collection's card and, inside it, a nested list of item rows. Init stores the
// collection, derives the badge, progress and reward from it, then wraps each item with the
// collection's id and passes the wrappers to a ListItemsManager. Taps travel the other way: an
// item row calls its own callback, the card adds its collection, and the static action shared by
// all cards takes both to the window.
size_t CollectionListItem::LevelIconIndex(int level) {
    // The badge table starts at level 1; a level the server numbers below it wears the first badge.
    return static_cast<size_t>(std::clamp(level, 1, 3) - 1);
}

void CollectionListItem::Init(std::shared_ptr<Base::Network::BaseEntity> entity) {
    using Base::Localization;
    _data = std::dynamic_pointer_cast<Base::Network::CollectionEntity>(entity);
    // The fixed captions are set before the check for a missing collection, so they do not depend
    // on the data.
    Bind::SetText(RewardTitleText1, Localization::Get("reward"));
    Bind::SetText(RewardTitleText2, Localization::Get("reward"));
    Bind::SetText(RewardGet, Localization::Get("get"));
    if (engine::Expected(!_data))
        return;
    const Base::Network::CollectionEntity& collection = *_data;
    Bind::SetFill(LevelProgress, Collection::CollectionsSystem::GetCollectionProgress(collection));
    // The second limit covers a template with fewer than three badges: level 3 gives index 2, and
    // with two badges it falls back to index 1.
    if (LevelIcon && !LevelIcons.empty())
        LevelIcon->sprite = LevelIcons[std::min(LevelIconIndex(collection.level), LevelIcons.size() - 1)];
    const std::string reward =
        std::to_string(Base::GameSystem::GetCollectionBonusReward(collection.collectionId, collection.level));
    Bind::SetText(RewardText1, reward);
    Bind::SetText(RewardText2, reward);
    // Claimable once every item is complete; until then the reward only shows what the collection will pay.
    const bool claimable = Collection::CollectionsSystem::IsComplete(collection);
    if (RewardActive)
        RewardActive->SetActive(claimable);
    if (RewardPassive)
        RewardPassive->SetActive(!claimable);
    Bind::SetText(GameName, collection.name);

    EntityList items;
    for (const auto& item : collection.items) {
        // An item is given to its row with the collection id because the picture lookup needs
        // both. Data points to the collection's own item object, not to a copy.
        auto listEntity = std::make_shared<CollectionItemListEntity>();
        listEntity->CollectionId = collection.collectionId;
        listEntity->Data = item;
        items.push_back(std::move(listEntity));
    }
    // Created on the first fill and kept, so later fills update the same manager.
    if (!_itemsManager)
        _itemsManager = std::make_unique<ListItemsManager>(ItemTemplate);
    _itemsManager->Update(items);
    auto self = HandleAs<CollectionListItem>();
    // The callbacks are attached after Update, when the rows for this fill exist, and again on
    // each fill so that new rows get one too.
    for (BaseListItem* row : _itemsManager->Items()) {
        auto* itemRow = dynamic_cast<CollectionItemListItem*>(row);
        if (!itemRow)
            continue;
        // Holds a handle to the card and reads _data at the time of the tap, so the item is
        // reported with the collection the card holds then. If the card is gone, the tap is
        // dropped.
        itemRow->OnBuyTicketClickedAction = [self](std::shared_ptr<Base::Network::CollectionItemEntity> item) {
            if (CollectionListItem* owner = self.Get())
                Base::Extensions::SafeInvoke(OnBuyTicketClickedAction, owner->_data, std::move(item));
        };
    }
    CollectionsHelp::ActivateRowClouds(collection.collectionId, HelpClouds);
}

void CollectionListItem::GetRewardBtnPressed() {
    Base::Extensions::SafeInvoke(OnGetRewardClickedAction, _data);
}

} // namespace UI
