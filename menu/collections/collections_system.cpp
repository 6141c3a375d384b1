// Sorting the fetched collections and the progress figures the rows show.
#include "menu/collections/collections_system.h"

#include <algorithm>

namespace Collection {

void CollectionsController::Init(std::vector<std::shared_ptr<Base::Network::CollectionEntity>> collections) {
    // Null entries go before the sort, because its comparator dereferences both pointers.
    std::erase(collections, nullptr);
    std::stable_sort(collections.begin(), collections.end(),
                     [](const auto& a, const auto& b) { return a->collectionId < b->collectionId; });
    Collections = std::move(collections);
}

float CollectionsSystem::GetCollectionProgress(const Base::Network::CollectionEntity& collection) {
    long long shards = 0;
    long long required = 0;
    // Totals are summed first and divided last, so bigger items weigh more: 5 of 10 and 0 of 30
    // give 5/40 = 0.125, not the average 0.25. Surplus shards count too, so the result isn't
    // capped at 1.
    for (const auto& item : collection.items) {
        if (!item)
            continue;
        shards += item->shards;
        required += item->shardsRequired;
    }
    if (required <= 0)
        return 0.f;
    return static_cast<float>(static_cast<double>(shards) / static_cast<double>(required));
}

bool CollectionsSystem::IsComplete(const Base::Network::CollectionEntity& collection) {
    if (collection.items.empty())
        return false;
    return std::all_of(collection.items.begin(), collection.items.end(), [](const auto& item) {
        // A null item, or one that requires nothing, blocks completion, although
        // GetCollectionProgress just skips the null.
        return item && item->shardsRequired > 0 && item->shards >= item->shardsRequired;
    });
}

} // namespace Collection
