// CollectionItemListItem: one item of a collection row: its picture filled to its progress, the shard counter, and
// the button that puts shards into it.
#pragma once
#include <functional>
#include <memory>

#include "records/collection_entity.h"
#include "ui_kit/base_list_item.h"

namespace engine::ui {
class Image;
class Text;
class Button;
} // namespace engine::ui

namespace UI {

class CollectionItemListItem : public BaseListItem {
public:
    /// Set by the owning collection row on every fill.
    std::function<void(std::shared_ptr<Base::Network::CollectionItemEntity>)> OnBuyTicketClickedAction;

    engine::ui::Image* ItemImage = nullptr;
    engine::ui::Image* ItemImageBackground = nullptr;
    engine::ui::Text* ItemFragments = nullptr;
    engine::SceneObject* FragmentsObject = nullptr;
    engine::SceneObject* PlusBtn = nullptr;
    engine::ui::Button* BuyTicketButton = nullptr;

    /// Takes a CollectionItemListEntity.
    void Init(std::shared_ptr<Base::Network::BaseEntity> entity) override;
    void BtnBuyTicketClicked();
    const std::shared_ptr<Base::Network::CollectionItemEntity>& Entity() const { return _entity; }

    /// The fill of an item: shards over shards required, 0 when nothing is required.
    static float ItemProgress(const Base::Network::CollectionItemEntity& item);

    static engine::TemplatePtr MakeTemplate();

private:
    std::shared_ptr<Base::Network::CollectionItemEntity> _entity;
};

} // namespace UI
