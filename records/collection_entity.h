// Collections: shards are placed into items, and a completed collection pays a reward and starts one level up.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "records/base_entity.h"

namespace Base::Network {

struct CollectionItemEntity : BaseEntity {
    int collectionItemId = 0; ///< unique within its collection only
    int shards = 0;           ///< placed so far
    int shardsRequired = 0;
};
ENGINE_JSON_RECORD(CollectionItemEntity, collectionItemId, shards, shardsRequired)

struct CollectionEntity : BaseEntity {
    int collectionId = 0;
    std::string name;
    /// Claiming the reward raises it by 1 and empties the items; the next reward grows with it.
    int level = 0;
    std::vector<std::shared_ptr<CollectionItemEntity>> items;
};
ENGINE_JSON_RECORD(CollectionEntity, collectionId, name, level, items)

} // namespace Base::Network
