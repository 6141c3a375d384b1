// ListItemsManager: makes list rows from a row template, reuses them across refreshes and fills them in order.
#pragma once
#include <memory>
#include <vector>

#include "ui_kit/base_list_item.h"

namespace UI {

using EntityList = std::vector<std::shared_ptr<Base::Network::BaseEntity>>;

template <class T> EntityList ToEntityList(const std::vector<std::shared_ptr<T>>& list) {
    return EntityList(list.begin(), list.end());
}

class ListItemsManager {
public:
    explicit ListItemsManager(BaseListItem* itemTemplate) : _itemTemplate(itemTemplate) {}

    /// Shows one row per record in order; creates rows only when the list outgrows every earlier size.
    void Update(const EntityList& listData);
    const std::vector<BaseListItem*>& Items() const { return _items; }

private:
    BaseListItem* _itemTemplate;
    std::vector<BaseListItem*> _items;
};

} // namespace UI
