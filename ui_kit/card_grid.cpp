// Grid placement of equal cards, chosen per layout pass from the container's current size.
#include "ui_kit/card_grid.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "ui_kit/driven_slot.h"

namespace UI {

// Only a direct child can be adopted, because DriveLayout works with the size of the card's
// parent. The handle stored in drivenBy ties the card to this grid.
void CardGrid::Adopt(engine::SceneObject& card) {
    if (engine::Expected(card.Parent() != &GetSceneObject()))
        return;
    if (auto* rt = card.GetComponent<engine::ui::RectTransform>())
        rt->drivenBy = GetHandle();
}

// Tries every column count and keeps the largest scale at which a card fits its cell both ways.
// Four 280x380 cards with gaps of 24 in 1280x600: two columns give min(2.24, 0.76), four give
// min(1.08, 1.58), so four columns win at about 1.08.
CardGrid::Fit CardGrid::Choose(int count, glm::vec2 size) const {
    Fit best;
    best.scale = 0.f;
    for (int columns = 1; columns <= std::max(count, 1); ++columns) {
        const int rows = (count + columns - 1) / columns;
        const float cellW = (size.x - spacing * static_cast<float>(columns - 1)) / static_cast<float>(columns);
        const float cellH =
            (size.y - spacing * static_cast<float>(std::max(rows - 1, 0))) / static_cast<float>(std::max(rows, 1));
        const float scale = std::min({cellW / cardSize.x, cellH / cardSize.y, maxScale});
        // The small margin makes near ties keep the earlier choice, the one with fewer columns.
        if (scale > best.scale + 1e-4f) {
            best.columns = columns;
            best.scale = scale;
        }
    }
    // In an area too small for the gaps, cell sizes can go negative; the floor keeps the scale
    // positive.
    best.scale = std::max(best.scale, 0.05f);
    return best;
}

void CardGrid::DriveLayout(engine::ui::RectTransform& driven, glm::vec2 parentSize) {
    // The card's place among the active cards of this grid decides its cell.
    const auto [index, count] = SlotOf(*this, driven);
    if (engine::Expected(index < 0))
        return;
    const glm::vec2 area = glm::max(parentSize - glm::vec2(insets.x + insets.z, insets.y + insets.w), glm::vec2(1.f));
    // Unequal margins shift the centre by half their difference: 100 on the left and 0 on the
    // right move it 50 to the right.
    const glm::vec2 centre{0.5f * (insets.x - insets.z), 0.5f * (insets.y - insets.w)};
    const Fit fit = Choose(count, area);
    const int rows = (count + fit.columns - 1) / fit.columns;
    const int row = index / fit.columns;
    // The last row may be short: centre it.
    const int inRow = row == rows - 1 ? count - row * fit.columns : fit.columns;
    const int col = index % fit.columns;
    const glm::vec2 cell = cardSize * fit.scale;
    // Offsets count from the middle of the row. With five cards in three columns, card 3 starts a
    // last row of two and sits half a step left of centre.
    const float x = (static_cast<float>(col) - 0.5f * static_cast<float>(inRow - 1)) * (cell.x + spacing);
    const float y = (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * (cell.y + spacing);
    driven.anchorMin = driven.anchorMax = driven.pivot = {0.5f, 0.5f};
    // The rectangle keeps its designed size and the node's scale does the shrinking or growing;
    // sizing it to the cell as well would apply the scale twice.
    driven.sizeDelta = cardSize;
    driven.anchoredPosition = centre + glm::vec2(x, y);
    driven.Node().SetLocalScale({fit.scale, fit.scale, 1.f});
}

} // namespace UI
