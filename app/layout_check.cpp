#include "app/layout_check.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_service.h"

namespace app {
namespace {

struct Control {
    engine::SceneObject* object;
    engine::ScreenRect bounds;
};

struct Walk {
    float alpha = 1.f;
    bool blocks = true;
    bool clipped = false;
    engine::ScreenRect clip;
};

std::string PathOf(const engine::SceneObject& o) {
    std::string path = o.Name();
    for (const engine::SceneObject* p = o.Parent(); p; p = p->Parent())
        path = p->Name() + "/" + path;
    return path;
}

std::string Pixels(float v) {
    return std::to_string(static_cast<int>(std::lround(v))) + " px";
}

class Checker {
public:
    Checker(engine::World& world, const LayoutLimits& limits) : _ui(engine::ui::UiService::Of(world)), _limits(limits) {
        const glm::ivec2 s = engine::RenderService::Of(world).ScreenSize();
        _screen = {0.f, 0.f, static_cast<float>(s.x), static_cast<float>(s.y)};
    }

    void Visit(engine::SceneObject& o, Walk walk) {
        if (o.IsDestroyed() || !o.ActiveSelf())
            return;
        if (auto* group = o.GetComponent<engine::ui::CanvasGroup>()) {
            walk.alpha = group->ignoreParentGroups ? group->alpha : walk.alpha * group->alpha;
            walk.blocks = walk.blocks && group->blocksRaycasts;
        }
        auto* rect = o.GetComponent<engine::ui::RectTransform>();
        if (rect && rect->HasLayout() && o.GetComponent<engine::ui::RectMask>()) {
            walk.clip = walk.clipped ? walk.clip.Intersect(rect->ScreenBounds()) : rect->ScreenBounds();
            walk.clipped = true;
        }
        if (rect && rect->HasLayout() && walk.alpha > 0.01f)
            Inspect(o, *rect, walk);
        for (int i = 0; i < o.ChildCount(); ++i)
            Visit(o.GetChild(i), walk);
    }

    std::vector<std::string> Finish() {
        for (size_t i = 0; i < _controls.size(); ++i) {
            for (size_t j = i + 1; j < _controls.size(); ++j) {
                const Control &a = _controls[i], &b = _controls[j];
                if (Nested(*a.object, *b.object))
                    continue;
                const engine::ScreenRect both = a.bounds.Intersect(b.bounds);
                // A shared edge or a pixel of rounding is not an overlap a finger would notice.
                if (both.x1 - both.x0 > 1.f && both.y1 - both.y0 > 1.f)
                    _faults.push_back("overlap: " + PathOf(*a.object) + " and " + PathOf(*b.object));
            }
        }
        return std::move(_faults);
    }

private:
    static bool Nested(const engine::SceneObject& a, const engine::SceneObject& b) {
        for (const engine::SceneObject* p = a.Parent(); p; p = p->Parent())
            if (p == &b)
                return true;
        for (const engine::SceneObject* p = b.Parent(); p; p = p->Parent())
            if (p == &a)
                return true;
        return false;
    }

    engine::ScreenRect Visible(const engine::ScreenRect& r, const Walk& walk) const {
        const engine::ScreenRect on = r.Intersect(_screen);
        return walk.clipped ? on.Intersect(walk.clip) : on;
    }

    // The window an element belongs to: its ancestor right below the root canvas.
    static const engine::SceneObject* WindowOf(const engine::SceneObject& o) {
        const engine::SceneObject* w = &o;
        while (w->Parent() && w->Parent()->Parent())
            w = w->Parent();
        return w;
    }

    // A control counts when a tap on the centre of its visible part reaches it, or reaches another control of
    // its own window drawn over it (a clash the overlap test then names); not when a window in front takes the
    // tap, by its backdrop or by a control of its own.
    bool Counts(engine::SceneObject& o, const engine::ScreenRect& visible) {
        const glm::vec2 centre{0.5f * (visible.x0 + visible.x1), 0.5f * (visible.y0 + visible.y1)};
        const auto& hits = _ui.Raycast(centre);
        if (hits.empty())
            return false;
        for (engine::SceneObject* p = hits.front().object; p; p = p->Parent()) {
            if (p == &o)
                return true;
            if (auto* s = p->GetComponent<engine::ui::Selectable>(); s && s->IsInteractable())
                return WindowOf(*p) == WindowOf(o);
        }
        return false;
    }

    void Inspect(engine::SceneObject& o, engine::ui::RectTransform& rect, const Walk& walk) {
        const engine::ScreenRect bounds = rect.ScreenBounds();
        const engine::ScreenRect visible = Visible(bounds, walk);
        if (visible.Empty())
            return;
        if (auto* text = o.GetComponent<engine::ui::Text>();
            text && text->Enabled() && !text->text.empty() && text->color.a * walk.alpha > 0.01f) {
            const int drawn = text->Layout().PixelSize();
            const float px = drawn > 0 ? static_cast<float>(drawn) : text->fontSize * rect.PixelScale();
            if (px + 0.5f < _limits.minTextPixels)
                _faults.push_back("small text: " + PathOf(o) + " \"" + text->text.substr(0, 40) + "\" at " +
                                  Pixels(px));
        }
        auto* selectable = o.GetComponent<engine::ui::Selectable>();
        if (!selectable || !selectable->IsInteractable() || !walk.blocks || !Counts(o, visible))
            return;
        const float side = std::min(bounds.x1 - bounds.x0, bounds.y1 - bounds.y0);
        if (side + 0.5f < _limits.minTargetPixels)
            _faults.push_back("small target: " + PathOf(o) + " is " + Pixels(side) + " across");
        _controls.push_back({&o, visible});
    }

    engine::ui::UiService& _ui;
    LayoutLimits _limits;
    engine::ScreenRect _screen;
    std::vector<Control> _controls;
    std::vector<std::string> _faults;
};

} // namespace

std::vector<std::string> CheckLayout(engine::World& world, const LayoutLimits& limits) {
    engine::ui::UiService::Of(world).UpdateLayout();
    Checker checker(world, limits);
    world.Scenes().ForEachLoadedScene([&](engine::Scene& scene) {
        for (const auto& root : scene.Roots())
            checker.Visit(*root, {});
    });
    return checker.Finish();
}

} // namespace app
