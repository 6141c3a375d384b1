// The collections window: for now the list it is given and a plain layout.
#include "menu/collections/collections_window.h"

#include "menu/plain_window.h"

namespace UI {

void CollectionsWindow::SetCollections(std::vector<std::shared_ptr<Base::Network::CollectionEntity>> list) {
    _collections = std::move(list);
}

CollectionsWindow& CollectionsWindow::Build(engine::SceneObject& parent) {
    return PlainWindow<CollectionsWindow>(parent, "CollectionsWindow", "collections", false);
}

} // namespace UI
