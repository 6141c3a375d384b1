// ChooseTreasureWindow: the treasure choice: the player's shards and bonus, what may be spent, and a few chests.
// Showing it only shows it; nothing in the menu opens it yet.
#pragma once
#include "ui_kit/base_list_window.h"

namespace engine::ui {
class Text;
}

namespace Base::Treasures {

class ChooseTreasureWindow : public ::UI::BaseListWindow {
public:
    engine::ui::Text* FragmentsText = nullptr;
    engine::ui::Text* BonusesText = nullptr;
    engine::ui::Text* CanSpendAmounText = nullptr;
    engine::ui::Text* ItemFragmentsText = nullptr;

    static engine::TemplatePtr MakeTemplate();
};

} // namespace Base::Treasures
