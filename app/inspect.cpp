/*
 * Answers questions about scene objects by looking up their components, and prints the object tree
 * as indented text. Dump hands each root to DumpNode, which recurses through the children and
 * shares ValueOf with outside callers, so a dump and a direct query agree on values. ScreenPointOf
 * turns an object into a tap point and passes it through Visible before returning it. Nothing is
 * kept between calls, and an empty optional means that the object has no such state or no
 * reachable point.
 */
#include "app/inspect.h"

#include <fmt/format.h>

#include "engine/core/guard.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_service.h"

namespace app {
namespace {

std::string Number(float v) {
    std::string s = fmt::format("{:.3f}", v);
    // The fixed format always has a decimal point for finite numbers, so stripping stops there and
    // whole zeros survive: 100 gives "100.000", then "100.", then "100", while 0.25 gives "0.250",
    // then "0.25".
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    // A tiny negative such as -0.0001 rounds to "-0.000" and strips down to "-0"; it prints as
    // plain zero.
    return s == "-0" ? "0" : s;
}

// Escaping line breaks keeps each object on one line of the dump, whatever its text holds.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"') {
            out += "\\\"";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Writes the parent's complete line before descending, two spaces per level, so an object at depth
// 2 starts after four spaces. A destroyed object is left out together with everything below it.
void DumpNode(engine::SceneObject& o, int depth, std::ostream& out) {
    if (engine::Expected(o.IsDestroyed()))
        return;
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += o.Name();
    if (!o.ActiveSelf()) {
        out << line << " [inactive]\n";
        return;
    }
    // Own state only (a button's label shows on its own "Text" line).
    if (auto* f = o.GetComponent<engine::ui::InputField>()) {
        line += " text=" + Quoted(f->DisplayText());
    } else if (auto* t = o.GetComponent<engine::ui::Text>()) {
        line += " text=" + Quoted(t->text);
    } else if (auto* tr = o.GetComponent<engine::TextRenderer>()) {
        line += " text=" + Quoted(tr->text);
    }
    if (auto* g = o.GetComponent<engine::ui::Graphic>(); g && !g->Enabled())
        line += " [not drawn]";
    // Only a filled image gets a fill entry here, whereas FillOf reports the object's own image of
    // whatever type.
    if (auto* img = o.GetComponent<engine::ui::Image>(); img && img->type == engine::ui::ImageType::Filled) {
        line += " fill=" + Number(img->fillAmount);
    }
    if (auto v = ValueOf(o))
        line += " value=" + Number(*v);
    if (auto* s = o.GetComponent<engine::ui::Selectable>())
        line += s->IsInteractable() ? " interactable" : " not-interactable";
    out << line << "\n";
    for (int i = 0; i < o.ChildCount(); ++i)
        DumpNode(o.GetChild(i), depth + 1, out);
}

} // namespace

// All three kinds are tried on the object itself before anything below it. Among descendants the
// kind decides first: an input field wins over a plain text, wherever the two sit.
std::optional<std::string> TextOf(engine::SceneObject& o) {
    if (auto* f = o.GetComponent<engine::ui::InputField>())
        return f->DisplayText();
    if (auto* t = o.GetComponent<engine::ui::Text>())
        return t->text;
    if (auto* tr = o.GetComponent<engine::TextRenderer>())
        return tr->text;
    if (auto* f = o.GetComponentInChildren<engine::ui::InputField>())
        return f->DisplayText();
    if (auto* t = o.GetComponentInChildren<engine::ui::Text>())
        return t->text;
    if (auto* tr = o.GetComponentInChildren<engine::TextRenderer>())
        return tr->text;
    return std::nullopt;
}

std::optional<float> FillOf(engine::SceneObject& o) {
    if (auto* img = o.GetComponent<engine::ui::Image>())
        return img->fillAmount;
    std::vector<engine::ui::Image*> images;
    o.GetComponentsInChildren(images);
    for (auto* img : images) {
        if (img->type == engine::ui::ImageType::Filled)
            return img->fillAmount;
    }
    return std::nullopt;
}

// The first matching component decides, in the order slider, toggle, scroll view. An empty result
// differs from 0, which is a real value such as a toggle that is off.
std::optional<float> ValueOf(engine::SceneObject& o) {
    if (auto* s = o.GetComponent<engine::ui::Slider>())
        return s->Value();
    if (auto* t = o.GetComponent<engine::ui::Toggle>())
        return t->IsOn() ? 1.f : 0.f;
    if (auto* r = o.GetComponent<engine::ui::ScrollRect>())
        return r->VerticalNormalizedPosition();
    return std::nullopt;
}

std::optional<bool> InteractableOf(engine::SceneObject& o) {
    if (auto* s = o.GetComponent<engine::ui::Selectable>())
        return s->IsInteractable();
    return std::nullopt;
}

namespace {
// A point a finger could touch: on the screen and inside every mask above the element (a list's viewport), so a
// row scrolled out of view is not tapped through the rows that hide it.
std::optional<glm::vec2> Visible(engine::World& world, engine::SceneObject& o, glm::vec2 p, std::string& why) {
    const glm::ivec2 screen = engine::RenderService::Of(world).ScreenSize();
    bool inside = p.x >= 0.f && p.y >= 0.f && p.x < static_cast<float>(screen.x) && p.y < static_cast<float>(screen.y);
    // The test of inside in the loop condition matters: without it, an outer mask that contains
    // the point would overwrite the refusal of an inner one. The walk starts at the parent, so a
    // mask on the element itself is not consulted.
    for (engine::Transform* t = o.GetTransform().Parent(); inside && t; t = t->Parent()) {
        auto* mask = t->Object().GetComponent<engine::ui::RectMask>();
        auto* rect = t->Object().GetComponent<engine::ui::RectTransform>();
        if (mask && mask->Enabled() && rect && rect->HasLayout())
            inside = rect->ScreenBounds().Contains(p);
    }
    if (inside)
        return p;
    why = fmt::format("'{}' is outside the visible area (its point {:.0f},{:.0f} is scrolled away or off the {}x{} "
                      "screen)",
                      o.Name(), p.x, p.y, screen.x, screen.y);
    return std::nullopt;
}
} // namespace

std::optional<glm::vec2> ScreenPointOf(engine::World& world, engine::SceneObject& o, std::string& why) {
    if (auto* rt = o.GetComponent<engine::ui::RectTransform>()) {
        // Layout is brought up to date first, so the centre reflects changes made since the last
        // pass.
        engine::ui::UiService::Of(world).UpdateLayout();
        if (rt->HasLayout())
            return Visible(world, o, rt->ScreenCenter(), why);
        why = "'" + o.Name() + "' is a UI element outside any canvas";
        return std::nullopt;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        why = "no main camera sees '" + o.Name() + "'";
        return std::nullopt;
    }
    const glm::vec3 s = camera->WorldToScreenPoint(o.GetTransform().Position());
    // A perspective projection mirrors points behind the camera onto plausible screen positions,
    // so depth must be checked before x and y are used. An orthographic camera has no such
    // mirroring and skips this refusal.
    if (s.z <= 0.f && camera->projection == engine::Projection::Perspective) {
        why = "'" + o.Name() + "' is behind the main camera";
        return std::nullopt;
    }
    return Visible(world, o, glm::vec2(s.x, s.y), why);
}

void Dump(engine::World& world, engine::SceneObject* root, std::ostream& out) {
    if (root) {
        DumpNode(*root, 0, out);
        return;
    }
    // Roots start at depth 1 here to sit under their scene's heading, and a scene without roots
    // gets no heading. No layout pass runs in this function; main calls UpdateLayout before its
    // closing dump.
    world.Scenes().ForEachLoadedScene([&](engine::Scene& scene) {
        if (engine::Expected(scene.Roots().empty()))
            return;
        out << "scene " << scene.Name() << "\n";
        for (const auto& r : scene.Roots())
            DumpNode(*r, 1, out);
    });
}

} // namespace app
