#include "engine/render/text_renderer.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"

namespace engine {

void TextRenderer::Draw(DrawContext& ctx) {
    if (engine::Expected(text.empty()))
        return;
    const Transform& t = Node();
    const glm::vec3 pos = t.Position();
    const ScreenMap map = ctx.MapFor(glm::mat4(1.f));
    glm::vec2 at, up;
    const glm::vec3 camUp = glm::vec3(glm::inverse(ctx.view)[1]);
    if (engine::Expected(!map.Map(pos, at) || !map.Map(pos + camUp * fontSize, up)))
        return;
    const float px = glm::length(up - at) * t.LossyScale().y;
    const int pixelSize = static_cast<int>(std::lround(px));
    if (engine::Expected(pixelSize < 2))
        return;
    const float unitPx = fontSize > 0.f ? px / fontSize : 0.f;
    _layout.Update(text, pixelSize, FaceOf(bold), wrapWidth > 0.f ? wrapWidth * unitPx : 0.f);
    // An empty box at the anchor point: the anchor picks which corner or edge of the block sits there.
    const ScreenRect box{at.x, at.y, at.x, at.y};
    _layout.Emit(ctx.list, ctx.Key(*this, ctx.Depth(pos)), box, anchor, color);
}

} // namespace engine
