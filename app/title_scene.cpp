/*
 * Fills the given scene with a canvas that holds a plain background and two centred lines of text,
 * with nothing that reacts to input.
 */
#include "app/title_scene.h"

#include "engine/ui/ui_factory.h"

namespace app {

using namespace engine::ui;
using engine::Color;
using engine::SceneObject;
using engine::TextAnchor;

void BuildTitleScene(engine::Scene& scene) {
    engine::World& world = scene.GetWorld();
    SceneObject& canvas = CreateCanvas(world, "Canvas", 0, &scene);
    CreatePanel(canvas, "Background", Color::Hex(0x1d2433));
    Text& title = CreateText(canvas, "Title", "Bonus Arcade", 80, TextAnchor::MiddleCenter, {1100, 120});
    title.bold = true;
    // The two offsets lie 90 apart, half of the title's 120 plus half of the subtitle's 60, so the
    // boxes do not overlap.
    title.GetComponent<RectTransform>()->anchoredPosition = {0, 40};
    Text& sub = CreateText(canvas, "Subtitle", "Бонусная программа: четыре мини-игры", 34, TextAnchor::MiddleCenter,
                           {1100, 60});
    sub.color = DefaultTheme().mutedText;
    sub.GetComponent<RectTransform>()->anchoredPosition = {0, -50};
}

} // namespace app
