/*
 * Lays out the tutorial hint whenever the element it drives is laid out. AddTo hooks the component
 * to that element; DriveLayout then stretches the element over its parent, asks the target
 * callback what to point at, clips that box with VisiblePart and lets PlaceHint choose the side
 * for the card. The work is done in screen pixels, and PutAt turns each rectangle into the driven
 * element's units. The chosen placement is kept, and Place returns it.
 */
#include "menu/tutorial_hint_layout.h"

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"

namespace UI {
namespace {

/// Puts `object` on the screen rectangle `r`, given the driven element's screen origin and pixels per unit.
void PutAt(engine::SceneObject* object, const engine::ScreenRect& r, glm::vec2 origin, float scale) {
    if (engine::Expected(!object))
        return;
    auto* rt = object->GetComponent<engine::ui::RectTransform>();
    if (engine::Unexpected(!rt, "a part of the tutorial hint has no RectTransform"))
        return;
    // With anchors and pivot at the lower left corner, the position is simply the offset from the
    // driven element's corner. At scale 2 and origin 0, a box from x 100 to 300 gets position 50
    // and width 100.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.f, 0.f};
    rt->anchoredPosition = (glm::vec2{r.x0, r.y0} - origin) / scale;
    // A rectangle whose ends have crossed gets size zero instead of a negative one.
    rt->sizeDelta = glm::max(glm::vec2{r.x1 - r.x0, r.y1 - r.y0}, glm::vec2{0.f}) / scale;
}

} // namespace

// Walks up from the parent, so nested scroll views each cut the box further. The result may be
// empty when the element is scrolled out of sight, and callers have to check for that.
engine::ScreenRect TutorialHintLayout::VisiblePart(const engine::ui::RectTransform& element) {
    engine::ScreenRect seen = element.ScreenBounds();
    for (engine::SceneObject* o = element.GetSceneObject().Parent(); o; o = o->Parent()) {
        auto* scroll = o->GetComponent<engine::ui::ScrollRect>();
        if (!scroll)
            continue;
        const engine::ui::RectTransform* view = scroll->viewport.Get();
        // A scroll view with no viewport set clips by its own box.
        if (!view)
            view = o->GetComponent<engine::ui::RectTransform>();
        if (view && view->HasLayout())
            seen = seen.Intersect(view->ScreenBounds());
    }
    return seen;
}

TutorialHintLayout& TutorialHintLayout::AddTo(engine::SceneObject& object) {
    auto& layout = object.AddComponent<TutorialHintLayout>();
    // Without a RectTransform the component is still added, but nothing calls on it to drive a
    // layout.
    if (auto* rt = object.GetComponent<engine::ui::RectTransform>())
        rt->drivenBy = layout.GetHandle();
    return layout;
}

void TutorialHintLayout::DriveLayout(engine::ui::RectTransform& driven, glm::vec2) {
    // The driven element fills its parent, which this pass has placed already: its screen box is the parent's.
    engine::SceneObject* parentObject = driven.GetSceneObject().Parent();
    auto* parent = parentObject ? parentObject->GetComponent<engine::ui::RectTransform>() : nullptr;
    driven.anchorMin = {0.f, 0.f};
    driven.anchorMax = {1.f, 1.f};
    driven.pivot = {0.5f, 0.5f};
    driven.anchoredPosition = {0.f, 0.f};
    driven.sizeDelta = {0.f, 0.f};
    // The stretch above is already applied at this point, while the last placement and target flag
    // stay as they were.
    if (engine::Expected(!parent || !parent->HasLayout()))
        return;
    // PutAt divides by the scale, so zero must not get through.
    const float scale = parent->PixelScale() > 0.f ? parent->PixelScale() : 1.f;
    const engine::ScreenRect screen = parent->ScreenBounds();
    const glm::vec2 origin{screen.x0, screen.y0};
    // The card shrinks to keep a margin on both sides. At scale 2 on a screen 1080 wide, a 600
    // unit card wants 1200 pixels and gets 1080 - 64 = 1016.
    const glm::vec2 size = glm::min(cardSize * scale, glm::vec2{screen.x1 - screen.x0, screen.y1 - screen.y0} -
                                                          glm::vec2{2.f * kMargin * scale});

    engine::ui::RectTransform* element = target ? target() : nullptr;
    engine::ScreenRect aim;
    // A target that is inactive, not laid out or scrolled wholly out of sight counts as no target,
    // and the card is centred.
    if (element && element->HasLayout() && element->GetSceneObject().ActiveInHierarchy())
        aim = VisiblePart(*element).Intersect(screen);
    _hasTarget = !aim.Empty();
    if (_hasTarget) {
        _place = Tutorial::PlaceHint(aim, size, screen, kGap * scale, kMargin * scale);
    } else {
        const glm::vec2 c{0.5f * (screen.x0 + screen.x1), 0.5f * (screen.y0 + screen.y1)};
        _place =
            Tutorial::HintPlace{{c.x - 0.5f * size.x, c.y - 0.5f * size.y, c.x + 0.5f * size.x, c.y + 0.5f * size.y},
                                Tutorial::HintSide::Below,
                                c,
                                c,
                                true};
    }
    PutAt(card, _place.hint, origin, scale);

    if (pointer) {
        pointer->SetActive(_hasTarget);
        const glm::vec2 a = _place.base, b = _place.tip;
        const float half = 0.5f * kPointerWidth * scale, tuck = 2.f * scale; // tucked under the card's edge
        engine::ScreenRect r;
        // The box runs from the card's edge to the tip. For Below at scale 1, with base (500, 300)
        // and tip (500, 330), it is x 478 to 522 and y 298 to 330.
        switch (_place.side) {
        case Tutorial::HintSide::Below:
            r = {a.x - half, a.y - tuck, a.x + half, b.y};
            break;
        case Tutorial::HintSide::Above:
            r = {a.x - half, b.y, a.x + half, a.y + tuck};
            break;
        case Tutorial::HintSide::Right:
            r = {b.x, a.y - half, a.x + tuck, a.y + half};
            break;
        case Tutorial::HintSide::Left:
            r = {a.x - tuck, a.y - half, b.x, a.y + half};
            break;
        }
        PutAt(pointer, r, origin, scale);
        // The side is used as an index, so the sprites must be stored in the order of the enum's
        // values.
        if (auto* image = pointer->GetComponent<engine::ui::Image>())
            image->sprite = pointerSprites[static_cast<size_t>(_place.side)];
    }

    // The dim leaves the target in the light: four bands around it, or one over everything without a target.
    const engine::ScreenRect t = _hasTarget ? aim : engine::ScreenRect{screen.x0, screen.y0, screen.x0, screen.y0};
    // The side bands are only as tall as the target, so no two bands overlap and darken a corner
    // twice. Without a target, t is a point at the lower left: the first band covers the screen
    // and the other three have no area.
    const std::array<engine::ScreenRect, 4> bands = {
        engine::ScreenRect{screen.x0, screen.y0, screen.x1, _hasTarget ? t.y0 : screen.y1},
        engine::ScreenRect{screen.x0, t.y1, screen.x1, _hasTarget ? screen.y1 : t.y1},
        engine::ScreenRect{screen.x0, t.y0, t.x0, t.y1},
        engine::ScreenRect{t.x1, t.y0, screen.x1, t.y1},
    };
    for (size_t i = 0; i < shade.size(); ++i)
        PutAt(shade[i], bands[i], origin, scale);
}

} // namespace UI
