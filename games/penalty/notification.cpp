/*
 * Slides one shared panel in from above the screen, holds it and slides it out, by chaining a
 * ProgressiveTask, a Game::Defer and a second ProgressiveTask. Awake stores the panel's handle and
 * hides the panel; Show measures the end points in screen pixels, and Place turns each step into
 * an anchored position. The points and the handle are static, so overlapping messages share them.
 */
#include "games/penalty/notification.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/render/render_service.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "games/penalty/game.h"
#include "games/penalty/progressive_task.h"
#include "games/penalty/ui.h"

namespace Penalty {
namespace {

// Pixels per canvas unit, or 1 without a UI. Place divides by it and PanelPosition multiplies by
// it, which keeps the two inverse.
float Scale() {
    UI* ui = UI::GetInstance();
    return ui ? ui->GetScaleFactor() : 1.f;
}

// The highest top edge (screen y) the panel centred at `at` may have without covering a HUD element to keep clear.
float ClearOfTheHud(engine::SceneObject& p, glm::vec2 at) {
    auto* rt = p.GetComponent<engine::ui::RectTransform>();
    if (!rt)
        return at.y;
    const glm::vec2 half = rt->sizeDelta * Scale() * 0.5f;
    const float margin = 12.f * Scale();
    float top = at.y + half.y;
    for (const auto& handle : Notification::keepClear) {
        engine::SceneObject* o = handle.Get();
        auto* box = o && o->ActiveInHierarchy() ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!box || !box->HasLayout())
            continue;
        const auto b = box->ScreenBounds();
        // Elements count when they overlap the panel sideways; touching edges do not. With scale
        // 1, a top of 1000 and an element whose bottom is at 900, 900 < 1012 holds and the top
        // drops to 888.
        const bool across = b.x1 > at.x - half.x && b.x0 < at.x + half.x;
        if (across && b.y0 < top + margin)
            top = std::min(top, b.y0 - margin);
    }
    return top;
}

} // namespace

void Notification::Awake() {
    if (engine::Expected(!ClaimInstance()))
        return;
    panel = GetSceneObject().GetHandle();
    GetSceneObject().SetActive(false);
}

void Notification::Place(glm::vec2 screenPoint) {
    engine::SceneObject* p = panel.Get();
    if (engine::Expected(!p))
        return;
    auto* rt = p->GetComponent<engine::ui::RectTransform>();
    if (engine::Unexpected(!rt, "the notification panel has no RectTransform"))
        return;
    // The panel hangs from the top centre of its canvas: its anchored position is the offset from there in
    // canvas units.
    const glm::vec2 screen(engine::RenderService::Of(p->GetWorld()).ScreenSize());
    // On a 1080 by 1920 screen with scale 2, the point (540, 1820) becomes (0, -50). The floored
    // middle matches the x used in Show, so an odd width leaves no sideways offset.
    rt->anchoredPosition = (screenPoint - glm::vec2(std::floor(screen.x / 2.f), screen.y)) / Scale();
}

glm::vec2 Notification::PanelPosition() {
    engine::SceneObject* p = panel.Get();
    if (!p)
        return glm::vec2(0.f);
    const auto* rt = p->GetComponent<engine::ui::RectTransform>();
    const glm::vec2 screen(engine::RenderService::Of(p->GetWorld()).ScreenSize());
    return glm::vec2(std::floor(screen.x / 2.f), screen.y) + (rt ? rt->anchoredPosition : glm::vec2(0.f)) * Scale();
}

void Notification::Show(const std::string& text, int time) {
    engine::SceneObject* p = panel.Get();
    if (!p) {
        engine::Log::Warning("Notification: no panel in the scene for \"" + text + "\"");
        return;
    }
    // Read before SetActive changes it: a message that arrives while the panel is out replaces the
    // text and keeps the points already measured.
    const bool first = !p->ActiveSelf();
    p->SetActive(true);
    if (Notification* n = Instance(); n && n->notificationText)
        n->notificationText->text = text;
    if (first) {
        float h = 0.f;
        if (auto* rt = p->GetComponent<engine::ui::RectTransform>())
            h = rt->sizeDelta.y * Scale() * 0.5f;
        const glm::vec2 screen(engine::RenderService::Of(p->GetWorld()).ScreenSize());
        const float x = std::floor(screen.x / 2.f);
        hide = {x, screen.y + h};
        show = {x, screen.y - h};
        // Half the height comes off because the clear edge is the panel's top while show is its
        // centre: an edge at 888 with h 50 gives 838.
        show.y = std::min(show.y, ClearOfTheHud(*p, show) - h);
        Place(hide);
    }
    const float stay = static_cast<float>(time);
    ProgressiveTask::Execute([](float t) { Place(glm::mix(hide, show, t)); }, SLIDE_TIME,
                             [stay] {
                                 Game::Defer(
                                     [] {
                                         ProgressiveTask::Execute([](float t) { Place(glm::mix(show, hide, t)); },
                                                                  SLIDE_TIME,
                                                                  [] {
                                                                      // Looked up again because the object may be gone by
                                                                      // the time the slide ends.
                                                                      if (engine::SceneObject* q = panel.Get())
                                                                          q->SetActive(false);
                                                                  });
                                     },
                                     stay);
                             });
}

} // namespace Penalty
