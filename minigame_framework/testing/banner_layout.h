// The check a game's top message banner passes at every screen shape: still at the top, and over none of the HUD
// panels it must leave readable.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Base::MiniGames::test {

/// Runs `check` at the two shapes every screen must read well at, wide 1280x720 and upright 720x1280.
inline void ForBothShapes(const std::function<void(glm::ivec2 screen)>& check) {
    for (glm::ivec2 screen : {glm::ivec2{1280, 720}, glm::ivec2{720, 1280}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        check(screen);
    }
}

/// The shown banner `panel` reaches into the top 40 % of a `screen` and overlaps none of `keepClear`, laid out as
/// they are now (update the layout first); each of those must still exist.
inline void ExpectBannerClearOf(engine::SceneObject& panel,
                                const std::vector<engine::Handle<engine::SceneObject>>& keepClear, glm::ivec2 screen) {
    const auto bounds = [](engine::SceneObject& o) {
        return o.GetComponent<engine::ui::RectTransform>()->ScreenBounds();
    };
    const auto p = bounds(panel);
    EXPECT_GT(p.y1, static_cast<float>(screen.y) * 0.6f) << "still a banner at the top of the view";
    for (const auto& keep : keepClear) {
        ASSERT_NE(keep.Get(), nullptr);
        const auto b = bounds(*keep.Get());
        const bool apart = b.x1 <= p.x0 || b.x0 >= p.x1 || b.y1 <= p.y0 || b.y0 >= p.y1;
        EXPECT_TRUE(apart) << keep.Get()->Name() << " " << b.y0 << ".." << b.y1 << " banner " << p.y0 << ".." << p.y1;
    }
}

} // namespace Base::MiniGames::test
