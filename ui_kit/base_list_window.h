// BaseListWindow: a window that shows a list of records as pooled rows.
#pragma once
#include <memory>

#include "ui_kit/base_window.h"
#include "ui_kit/list_items_manager.h"

namespace UI {

class BaseListWindow : public BaseWindow {
public:
    /// The row template; it sits inside the list's container and stays hidden.
    BaseListItem* ItemTemplate = nullptr;

    virtual void Init(const EntityList& listData) {
        if (!_itemsManager)
            _itemsManager = std::make_unique<ListItemsManager>(ItemTemplate);
        _itemsManager->Update(listData);
    }
    /// The pooled rows, by reference: the tutorial's hint looks for its row every frame, and a copy would allocate.
    const std::vector<BaseListItem*>& Items() const {
        static const std::vector<BaseListItem*> none;
        return _itemsManager ? _itemsManager->Items() : none;
    }

protected:
    std::unique_ptr<ListItemsManager> _itemsManager;
};

} // namespace UI
