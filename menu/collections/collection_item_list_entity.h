// CollectionItemListEntity: an item handed to its row together with the id of the collection it belongs to.
#pragma once
#include <memory>

#include "records/collection_entity.h"

namespace UI {

struct CollectionItemListEntity : Base::Network::BaseEntity {
    int CollectionId = 0;
    std::shared_ptr<Base::Network::CollectionItemEntity> Data;
};

} // namespace UI
