/*
 * Gives a graphic's object a rectangle if it lacks one, and applies grey last, after tint and
 * group alpha.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/scene_object.h"

namespace engine::ui {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>())
        GetSceneObject().AddComponent<RectTransform>();
}

Color Graphic::EffectiveColor(const UiDrawContext& context) const {
    Color c = color * _tint;
    c.a *= context.alpha;
    return grey ? c.Greyed() : c;
}

} // namespace engine::ui
