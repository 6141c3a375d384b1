// ColumnGrid: places the bought-games window's game columns. Side by side when the container is wide enough for
// all of them; on a narrow (upright) container they wrap into rows that share its height, so no column is cut.
#pragma once
#include <glm/vec2.hpp>

#include "engine/ui/rect_transform.h"

namespace UI::BoughtGames {

class ColumnGrid : public engine::Component, public engine::ui::ILayoutDriver {
public:
    /// The narrowest a column may be, and the widest; the gap between columns and between rows.
    float minColumnWidth = 250.f;
    float maxColumnWidth = 340.f;
    float spacing = 14.f;

    /// Makes every child of the container a column placed by this grid and sizes it for the container's last
    /// placement (call after adding columns).
    void AdoptChildren();
    void DriveLayout(engine::ui::RectTransform& driven, glm::vec2 parentSize) override;

    /// Columns a row for `count` columns across `width`: as many as fit at their narrowest, at least one.
    int PerRow(int count, float width) const;
};

} // namespace UI::BoughtGames
