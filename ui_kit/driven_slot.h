// The place of a laid-out child among the active children that one layout driver places: grids choose each
// child's cell from it during the layout pass.
#pragma once
#include "engine/ui/rect_transform.h"

namespace UI {

struct DrivenSlot {
    int index = -1; ///< -1 when `driven` is not an active child placed by the driver
    int count = 0;
};

/// Counts the active children of the driver's object whose layout the driver drives, and finds `driven` among them.
DrivenSlot SlotOf(engine::Component& driver, const engine::ui::RectTransform& driven);

} // namespace UI
