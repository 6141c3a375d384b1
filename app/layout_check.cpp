#include "app/layout_check.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_service.h"
#include "ui_kit/help_cloud.h"

namespace app {
namespace {

struct Control {
    engine::SceneObject* object;
    engine::ScreenRect bounds;
};

// What a text draws, or a help cloud covers: overlapping ones are unreadable whether or not a finger can reach them.
struct Block {
    engine::SceneObject* object;
    engine::ScreenRect bounds;
};

bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    const engine::ScreenRect both = a.Intersect(b);
    // A shared edge or a pixel of rounding is not an overlap anyone would notice.
    return both.x1 - both.x0 > 1.f && both.y1 - both.y0 > 1.f;
}

// The union of the boxes of a text's drawn lines, from its last layout.
engine::ScreenRect InkOf(const engine::ui::Text& text, const engine::ScreenRect& box) {
    const engine::TextLayout& layout = text.Layout();
    engine::ScreenRect ink{1e9f, 1e9f, -1e9f, -1e9f};
    const auto height = static_cast<float>(layout.LineHeight());
    for (size_t i = 0; i < layout.Lines().size(); ++i) {
        const engine::TextLine& line = layout.Lines()[i];
        if (line.length == 0)
            continue;
        const glm::vec2 at = layout.LineOrigin(i, box, text.alignment, text.lineSpacing);
        ink = {std::min(ink.x0, at.x), std::min(ink.y0, at.y - height), std::max(ink.x1, at.x + line.width),
               std::max(ink.y1, at.y)};
    }
    return ink;
}

struct Walk {
    float alpha = 1.f;
    bool blocks = true;
    bool clipped = false;
    engine::ScreenRect clip;
    // A help cloud covers what is under it on purpose: its texts are checked as the cloud, against other clouds.
    bool inCloud = false;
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
        if (engine::Expected(o.IsDestroyed() || !o.ActiveSelf()))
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
        walk.inCloud = walk.inCloud || o.GetComponent<UI::HelpCloud>() != nullptr;
        for (int i = 0; i < o.ChildCount(); ++i)
            Visit(o.GetChild(i), walk);
    }

    std::vector<std::string> Finish() {
        for (size_t i = 0; i < _controls.size(); ++i) {
            for (size_t j = i + 1; j < _controls.size(); ++j) {
                const Control &a = _controls[i], &b = _controls[j];
                if (!Nested(*a.object, *b.object) && Overlap(a.bounds, b.bounds))
                    _faults.push_back("overlap: " + PathOf(*a.object) + " and " + PathOf(*b.object));
            }
        }
        // Texts clash within their own window (a window in front may well cover another's texts); help clouds
        // clash wherever they are, as help shows those of every window at once.
        Clashes(_texts, "text overlap: ", true);
        Clashes(_clouds, "cloud overlap: ", false);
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

    void Clashes(const std::vector<Block>& blocks, const std::string& what, bool sameWindow) {
        for (size_t i = 0; i < blocks.size(); ++i) {
            for (size_t j = i + 1; j < blocks.size(); ++j) {
                const Block &a = blocks[i], &b = blocks[j];
                if (sameWindow && WindowOf(*a.object) != WindowOf(*b.object))
                    continue;
                if (!Nested(*a.object, *b.object) && Overlap(a.bounds, b.bounds))
                    _faults.push_back(what + PathOf(*a.object) + " and " + PathOf(*b.object));
            }
        }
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
        if (engine::Expected(visible.Empty()))
            return;
        if (auto* text = o.GetComponent<engine::ui::Text>();
            text && text->Enabled() && !text->text.empty() && text->color.a * walk.alpha > 0.01f) {
            const int drawn = text->Layout().PixelSize();
            const float px = drawn > 0 ? static_cast<float>(drawn) : text->fontSize * rect.PixelScale();
            if (px + 0.5f < _limits.minTextPixels)
                _faults.push_back("small text: " + PathOf(o) + " \"" + text->text.substr(0, 40) + "\" at " +
                                  Pixels(px));
            if (const engine::ScreenRect ink = Visible(InkOf(*text, bounds), walk); !ink.Empty() && !walk.inCloud)
                _texts.push_back({&o, ink});
        }
        if (o.GetComponent<UI::HelpCloud>())
            _clouds.push_back({&o, visible});
        auto* selectable = o.GetComponent<engine::ui::Selectable>();
        if (engine::Expected(!selectable || !selectable->IsInteractable() || !walk.blocks || !Counts(o, visible)))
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
    std::vector<Block> _texts, _clouds;
    std::vector<std::string> _faults;
};

} // namespace

std::vector<std::string> CheckLayout(engine::World& world, const LayoutLimits& limits) {
    engine::ui::UiService::Of(world).UpdateLayout();
    // Drawing a frame brings every text's line breaking up to date with this layout.
    engine::DrawList frame;
    engine::RenderService::Of(world).BuildDrawList(frame);
    Checker checker(world, limits);
    world.Scenes().ForEachLoadedScene([&](engine::Scene& scene) {
        for (const auto& root : scene.Roots())
            checker.Visit(*root, {});
    });
    return checker.Finish();
}

} // namespace app
