/*
 * Sizes the orthographic view in Fit, at start and again every frame, so a resized screen is
 * picked up.
 */
#include "games/penalty/stadium_camera.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/scene/world.h"

namespace Penalty {

void StadiumCamera::Fit() {
    auto* camera = GetComponent<engine::Camera>();
    if (engine::Unexpected(!camera, "the stadium camera's object has no Camera"))
        return;
    const glm::vec2 screen(engine::RenderService::Of(GetWorld()).ScreenSize());
    if (engine::Expected(screen.x <= 0.f || screen.y <= 0.f))
        return;
    // At 1080x1920 the width decides: 4.1 * 1920 / 1080 is about 7.29. At 1920x1080 that gives
    // 2.31, so 5.4 wins.
    camera->orthographicSize = std::max(halfHeight, halfWidth * screen.y / screen.x);
}

} // namespace Penalty
