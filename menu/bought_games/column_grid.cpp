#include "menu/bought_games/column_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "ui_kit/driven_slot.h"

namespace UI::BoughtGames {

void ColumnGrid::AdoptChildren() {
    engine::SceneObject& self = GetSceneObject();
    for (int i = 0; i < self.ChildCount(); ++i) {
        if (auto* rt = self.GetChild(i).GetComponent<engine::ui::RectTransform>())
            rt->drivenBy = GetHandle();
    }
    // Sized at once from the container's last placement, so the columns have their shape before the next pass.
    auto* box = self.GetComponent<engine::ui::RectTransform>();
    for (int i = 0; box && i < self.ChildCount(); ++i) {
        if (auto* rt = self.GetChild(i).GetComponent<engine::ui::RectTransform>())
            DriveLayout(*rt, box->Size());
    }
}

int ColumnGrid::PerRow(int count, float width) const {
    const int fit = static_cast<int>(std::floor((width + spacing) / (minColumnWidth + spacing)));
    return std::clamp(fit, 1, std::max(count, 1));
}

void ColumnGrid::DriveLayout(engine::ui::RectTransform& driven, glm::vec2 parentSize) {
    // The column's place among the active columns decides its cell.
    const auto [index, count] = SlotOf(*this, driven);
    if (engine::Expected(index < 0))
        return;
    const int perRow = PerRow(count, parentSize.x);
    const int rows = (count + perRow - 1) / perRow;
    const float width = std::min(maxColumnWidth, (parentSize.x - spacing * static_cast<float>(perRow - 1)) /
                                                     static_cast<float>(perRow));
    const float height =
        std::max(1.f, (parentSize.y - spacing * static_cast<float>(rows - 1)) / static_cast<float>(rows));
    const int row = index / perRow, col = index % perRow;
    // Each row is centred across the container; a short last row too.
    const int inRow = row == rows - 1 ? count - row * perRow : perRow;
    const float x = (static_cast<float>(col) - 0.5f * static_cast<float>(inRow - 1)) * (width + spacing);
    driven.anchorMin = driven.anchorMax = {0.5f, 1.f};
    driven.pivot = {0.5f, 1.f};
    driven.sizeDelta = {width, height};
    driven.anchoredPosition = {x, -static_cast<float>(row) * (height + spacing)};
}

} // namespace UI::BoughtGames
