// CollectionsIconsContainer: the fixed table of collection item pictures (the root object's CollectionsData).
// Pictures are named, like the game icons; the menu's drawing of collections turns a name into shapes.
#pragma once
#include <string>
#include <vector>

namespace Collection {

struct CollectionsIcons {
    int CollectionId = 0;
    /// Entry k is the picture of item id k + 1.
    std::vector<std::string> Icons;
};

struct CollectionsIconsContainer {
    std::string DefaultSprite;
    std::vector<CollectionsIcons> Collections;

    /// The picture of item `itemId` of a collection (first matching entry); DefaultSprite when the collection has no
    /// entry or the item id lies outside 1 .. its number of icons.
    const std::string& GetItemSprite(int collectionId, int itemId) const;

    /// The table the client ships with: six pictures for each of the first nine collections.
    static CollectionsIconsContainer Default();
};

} // namespace Collection
