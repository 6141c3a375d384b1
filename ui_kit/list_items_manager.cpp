/*
 * Fills a list from a pool of copied rows that grows but never shrinks.
 */
#include "ui_kit/list_items_manager.h"

#include "engine/core/guard.h"

namespace UI {

void ListItemsManager::Update(const EntityList& listData) {
    if (engine::Expected(!_itemTemplate))
        return;
    _itemTemplate->Hide();
    // Rows beyond the new list stay hidden: after five records, a list of three shows only rows 0
    // to 2.
    for (BaseListItem* row : _items)
        row->Hide();
    while (_items.size() < listData.size()) {
        BaseListItem* row = _itemTemplate->CopyToCurrentPlace<BaseListItem>();
        if (engine::Expected(!row))
            return; // the template was not built from a template description
        _items.push_back(row);
    }
    for (size_t i = 0; i < listData.size(); ++i) {
        _items[i]->Init(listData[i]);
        _items[i]->Show();
    }
}

} // namespace UI
