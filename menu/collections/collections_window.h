// CollectionsWindow: the collections screen: progress, shards into items, rewards.
#pragma once
#include <memory>
#include <vector>

#include "menu/base_list_window.h"
#include "network/entities/collection_entity.h"

namespace UI {

class CollectionsWindow : public BaseListWindow {
public:
    void SetCollections(std::vector<std::shared_ptr<Base::Network::CollectionEntity>> list);
    void SetHelpMode(bool on) { _helpMode = on; }

    static CollectionsWindow& Build(engine::SceneObject& parent);

private:
    std::vector<std::shared_ptr<Base::Network::CollectionEntity>> _collections;
    bool _helpMode = false;
};

} // namespace UI
