// Filling one item row: picture, fill, counter, and whether its button takes taps.
#include "menu/collections/collection_item_list_item.h"

#include <string>

#include "base/extensions.h"
#include "base/text_format.h"
#include "engine/core/guard.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game_system/game_system.h"
#include "menu/collections/collection_item_list_entity.h"
#include "menu/collections/collection_pictures.h"
#include "ui_kit/ui_bind.h"

namespace UI {

// Turns a CollectionItemListEntity into one visible item row and reports taps on its button to
// whoever set the callback. Init unwraps the item, keeps it for the later tap, and derives the
// fill, the counter and the button state from its shard counts. The collection id in the wrapper
// is used only to look up the picture. The callback is set separately from Init, by the owning
// row.
float CollectionItemListItem::ItemProgress(const Base::Network::CollectionItemEntity& item) {
    // A requirement of 0 or less would divide by zero; such an item shows nothing filled.
    if (item.shardsRequired <= 0)
        return 0.f;
    // The division is done in double because integers would turn 3 of 4 into 0 instead of 0.75.
    // The result is not capped at 1.
    return static_cast<float>(static_cast<double>(item.shards) / static_cast<double>(item.shardsRequired));
}

void CollectionItemListItem::Init(std::shared_ptr<Base::Network::BaseEntity> entity) {
    auto listEntity = std::dynamic_pointer_cast<CollectionItemListEntity>(entity);
    _entity = listEntity ? listEntity->Data : nullptr;
    // Hidden before the entity check, so a row without an item does not show it either.
    if (PlusBtn)
        PlusBtn->SetActive(false);
    if (engine::Expected(!_entity))
        return;
    // Equal counts lock the button and hide the counter, since there is nothing left to add.
    const bool complete = _entity->shards == _entity->shardsRequired;
    if (BuyTicketButton)
        BuyTicketButton->interactable = !complete;
    Bind::SetFill(ItemImage, ItemProgress(*_entity));
    Bind::SetText(ItemFragments, Base::FormatText("{0}/{1}", _entity->shards, _entity->shardsRequired));
    if (FragmentsObject)
        FragmentsObject->SetActive(!complete);
    auto* gs = Base::GameSystem::Instance();
    // listEntity cannot be null here, because _entity was taken from it and has been checked.
    const std::string picture =
        gs ? gs->CollectionsData.GetItemSprite(listEntity->CollectionId, _entity->collectionItemId) : std::string();
    for (engine::ui::Image* image : {ItemImage, ItemImageBackground}) {
        if (image)
            image->sprite = CollectionPictures::Sprite(picture);
    }
}

void CollectionItemListItem::BtnBuyTicketClicked() {
    if (OnBuyTicketClickedAction && _entity)
        Base::Extensions::SafeInvoke(OnBuyTicketClickedAction, _entity);
}

} // namespace UI
