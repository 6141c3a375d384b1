// The fill image of a HUD bar: the first filled image under the bar's first child (its frame).
#pragma once
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace Exterminator {

inline engine::Handle<engine::ui::Image> FindFillImage(engine::SceneObject& bar) {
    if (bar.ChildCount() == 0)
        return {};
    std::vector<engine::ui::Image*> images;
    bar.GetChild(0).GetComponentsInChildren<engine::ui::Image>(images, true);
    for (engine::ui::Image* image : images) {
        if (image->type == engine::ui::ImageType::Filled)
            return image->HandleAs<engine::ui::Image>();
    }
    return {};
}

} // namespace Exterminator
