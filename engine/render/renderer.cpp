/*
 * Lists a renderer with its world's RenderService and delists it, doing nothing when no service is
 * found.
 */
#include "engine/render/renderer.h"

#include "engine/render/render_service.h"
#include "engine/scene/world.h"

namespace engine {

void Renderer::Enlist() {
    RenderService::Of(GetWorld()).AddRenderer(*this);
}

void Renderer::Delist() {
    if (auto* rs = GetWorld().FindService<RenderService>())
        rs->RemoveRenderer(*this);
}

} // namespace engine
