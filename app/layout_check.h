// The layout check of what is on screen now, measured on the laid-out rectangles: no two reachable controls
// overlap, no two drawn texts of one window (nor two help clouds) overlap, no visible text is drawn smaller than
// a floor and no control is a smaller target than a finger.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace app {

struct LayoutLimits {
    float minTextPixels = 14.f;
    float minTargetPixels = 44.f;
};

/// One line for each fault found (empty when the screen passes), naming the elements by their paths.
std::vector<std::string> CheckLayout(engine::World& world, const LayoutLimits& limits = {});

} // namespace app
