// CollectionsController: the last fetched collections, kept sorted by id.
#pragma once
#include <memory>
#include <vector>

#include "records/collection_entity.h"

namespace Collection {

class CollectionsController {
public:
    std::vector<std::shared_ptr<Base::Network::CollectionEntity>> Collections;

    /// Replaces the list; ascending collectionId, ties in the server's order.
    void Init(std::vector<std::shared_ptr<Base::Network::CollectionEntity>> collections);
};

} // namespace Collection
