// BuildExitButton: the round cross button in a corner of a mini-game's HUD. Leaving a game asks first, so a click
// opens the turn service's exit window.
#pragma once
#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "minigame_framework/turn_service.h"

namespace Base::MiniGames {

/// corner is the canvas corner the button sits in, 24 units in from both edges (its pivot and anchor); service
/// gives the game's turn service at click time (null when the game is gone).
inline engine::ui::Button& BuildExitButton(engine::SceneObject& canvas, glm::vec2 corner,
                                           std::function<TurnService*()> service) {
    namespace ui = engine::ui;
    const glm::vec2 inset{corner.x > 0.5f ? -24.f : 24.f, corner.y > 0.5f ? -24.f : 24.f};
    ui::Button& exit = ui::CreateButton(canvas, "ShowExitWindow", "", {84.f, 84.f});
    exit.GetComponent<ui::RectTransform>()->SetAnchored(corner, inset, {84.f, 84.f}, corner);
    if (auto* img = exit.GetComponent<ui::Image>()) {
        img->color = engine::Color::Hex(0x1d2433, 0.6f);
        img->shape = ui::ImageShape::Ellipse;
    }
    for (float angle : {45.f, -45.f}) {
        ui::Image& stroke =
            ui::CreateImage(exit.GetSceneObject(), "Cross", engine::Color::White(), {44.f, 8.f}, ui::ImageShape::Rect);
        stroke.raycastTarget = false;
        stroke.GetSceneObject().GetTransform().SetLocalEulerAngles({0.f, 0.f, angle});
    }
    exit.onClick.AddListener([service = std::move(service)] {
        if (TurnService* turns = service ? service() : nullptr)
            turns->ShowExitWindow();
    });
    return exit;
}

/// The button of the running game G (a scene singleton with a turnService).
template <class G> engine::ui::Button& BuildExitButton(engine::SceneObject& canvas, glm::vec2 corner) {
    return BuildExitButton(canvas, corner, []() -> TurnService* {
        G* game = G::Instance();
        return game ? game->turnService.get() : nullptr;
    });
}

} // namespace Base::MiniGames
