/*
 * Builds the root object of a game's HUD and the flat pictures laid on it. The object
 * BuildHudCanvas returns, or a child of it, is what Flat takes as its parent.
 */
#include "minigame_framework/hud_canvas.h"

#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"

namespace Base::MiniGames {

engine::SceneObject& BuildHudCanvas(engine::Scene& scene) {
    namespace ui = engine::ui;
    engine::SceneObject& canvasObject = scene.CreateObject("UI");
    canvasObject.AddComponent<ui::RectTransform>();
    auto& canvas = canvasObject.AddComponent<ui::Canvas>();
    canvas.scaleMode = ui::ScaleMode::MatchWidthOrHeight;
    canvas.referenceResolution = {1280.f, 720.f};
    // At 720x1280 the width ratio is 0.5625 and the height ratio about 1.78; weighted equally they
    // cancel out to 1.
    canvas.match = 0.5f;
    return canvasObject;
}

engine::ui::Image& Flat(engine::SceneObject& parent, const char* name, engine::Color color, glm::vec2 size,
                        engine::ui::ImageShape shape) {
    engine::ui::Image& img = engine::ui::CreateImage(parent, name, color, size, shape);
    img.raycastTarget = false;
    return img;
}

} // namespace Base::MiniGames
