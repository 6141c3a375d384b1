// The item picture lookup and the shipped table of picture names ("collection_items/<set>/<item>").
#include "catalogue/collections_icons_container.h"

namespace Collection {

// The result refers into this table, so it must not be kept after the table is changed or
// destroyed.
const std::string& CollectionsIconsContainer::GetItemSprite(int collectionId, int itemId) const {
    for (const CollectionsIcons& entry : Collections) {
        if (entry.CollectionId != collectionId)
            continue;
        // With six icons, item 6 reads index 5, while 0 and 7 give the default. A later entry with
        // the same collection id is not tried.
        if (itemId < 1 || itemId > static_cast<int>(entry.Icons.size()))
            return DefaultSprite;
        return entry.Icons[static_cast<size_t>(itemId - 1)];
    }
    return DefaultSprite;
}

CollectionsIconsContainer CollectionsIconsContainer::Default() {
    constexpr int kCollections = 9;
    constexpr int kItems = 6;
    CollectionsIconsContainer table;
    table.DefaultSprite = "collection_items/default";
    for (int id = 1; id <= kCollections; ++id) {
        CollectionsIcons entry;
        entry.CollectionId = id;
        // Items are added in ascending order because lookup goes by position; the last name is
        // "collection_items/9/6".
        for (int item = 1; item <= kItems; ++item)
            entry.Icons.push_back("collection_items/" + std::to_string(id) + "/" + std::to_string(item));
        table.Collections.push_back(std::move(entry));
    }
    return table;
}

} // namespace Collection
