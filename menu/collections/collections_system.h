// CollectionsSystem: the process-wide store of the collections the screen shows, refilled after every fetch,
// spend and claim.
#pragma once
#include <memory>
#include <vector>

#include "base/singlton.h"
#include "menu/collections/collections_controller.h"

namespace Collection {

class CollectionsSystem : public Base::Singlton<CollectionsSystem> {
public:
    CollectionsController Controller;

    void Init(std::vector<std::shared_ptr<Base::Network::CollectionEntity>> collections) {
        Controller.Init(std::move(collections));
    }
    /// Shards placed over shards required, summed over the items; 0 when nothing is required.
    static float GetCollectionProgress(const Base::Network::CollectionEntity& collection);
    /// Every item is complete (and there is at least one): the reward may be claimed.
    static bool IsComplete(const Base::Network::CollectionEntity& collection);
};

} // namespace Collection
