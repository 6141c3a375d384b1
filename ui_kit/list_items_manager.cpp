/*
 * Refills a pool of rows made from one template: old rows are hidden, missing ones added, then
 * filled in list order.
 */
#include "ui_kit/list_items_manager.h"

namespace UI {

void ListItemsManager::Update(const EntityList& listData) {
    if (!_itemTemplate)
        return;
    _itemTemplate->Hide();
    // Surplus rows stay hidden after this: with 5 rows and 3 records, the last two are not shown
    // again.
    for (BaseListItem* row : _items)
        row->Hide();
    while (_items.size() < listData.size()) {
        BaseListItem* row = _itemTemplate->CopyToCurrentPlace<BaseListItem>();
        if (!row)
            return; // the template was not built from a template description
        _items.push_back(row);
    }
    for (size_t i = 0; i < listData.size(); ++i) {
        _items[i]->Init(listData[i]);
        _items[i]->Show();
    }
}

} // namespace UI
