// CollectionsWindow: the collections screen: progress, shards into items, rewards.
#pragma once
#include <memory>
#include <vector>

#include "records/collection_entity.h"
#include "ui_kit/base_list_window.h"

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
