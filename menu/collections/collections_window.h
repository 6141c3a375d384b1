// CollectionsWindow: the collections screen, the menu's second main screen: every collection with its items,
// progress, level and reward; putting shards into an item after a confirmation, and claiming a reward.
#pragma once
#include <memory>

#include "records/collection_entity.h"
#include "ui_kit/base_list_window.h"

namespace engine::ui {
class ScrollRect;
class Text;
} // namespace engine::ui
namespace Collection {
class CollectionsSystem;
}

namespace UI {

class CollectionsWindow : public BaseListWindow {
public:
    engine::ui::ScrollRect* Scroll = nullptr;
    engine::ui::Text* TitleText = nullptr;

    /// Fills the list from CollectionsSystem; the first show of the run scrolls to the bottom.
    void Show() override;
    /// Remembers the collection and item on the root object and asks to confirm the spend.
    void BuyTicket(std::shared_ptr<Base::Network::CollectionEntity> collection,
                   std::shared_ptr<Base::Network::CollectionItemEntity> collectionItem);
    void OnGetRewardClickedResponse(std::shared_ptr<Base::Network::CollectionEntity> collection);
    /// Back to the games screen (through a refresh of the user in a normal session).
    void OnBtnPlayClicked();
    /// Help opened on this screen: the list jumps to its top.
    void ActivateHelpMode();

    /// The shards a spend is expected to move: what the user has, at most what the item still needs.
    static int ShardsToSpend(int userShards, const Base::Network::CollectionItemEntity& item);

    static CollectionsWindow& Build(engine::SceneObject& parent);

private:
    Collection::CollectionsSystem* _collectionsSystem = nullptr;
    bool _positionNormalized = false;
};

} // namespace UI
