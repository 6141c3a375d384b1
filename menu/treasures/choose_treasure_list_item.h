// ChooseTreasureListItem: one treasure offered by the treasure window; it fills nothing and its buy button does
// nothing until treasures carry contents.
#pragma once
#include "ui_kit/base_list_item.h"

namespace Base::Treasures {

class ChooseTreasureListItem : public ::UI::BaseListItem {
public:
    void Init(std::shared_ptr<Network::BaseEntity> entity) override { (void)entity; }
    void BtnBuyPressed() {}

    static engine::TemplatePtr MakeTemplate();
};

} // namespace Base::Treasures
