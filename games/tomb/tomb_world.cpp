/*
 * Builds the tomb scene object by object: the game root first, then the camera, then the HUD,
 * whose buttons need the finished Game. Both HUD panels come from the same three helpers: a badge
 * holding an icon and a value text. The buttons keep a handle to the driver and look it up on
 * every click, while the UI component receives handles to the widgets it changes during play.
 */
#include "games/tomb/tomb_world.h"

#include "base/localization.h"
#include "engine/physics/physics_raycaster.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "games/tomb/game.h"
#include "games/tomb/moving_camera.h"
#include "games/tomb/res_hub.h"
#include "games/tomb/tomb_templates.h"
#include "games/tomb/ui.h"

namespace Sapper {
namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

void BuildCamera(engine::Scene& scene) {
    SceneObject& o = scene.CreateObject("Main Camera");
    o.GetTransform().SetLocalPosition({kCameraStartX, kCameraStartY, -10.f});
    auto& camera = o.AddComponent<engine::Camera>();
    camera.projection = engine::Projection::Orthographic;
    camera.orthographicSize = 5.f;
    camera.backgroundColor = Color::Hex(0x140d12);
    o.AddComponent<MovingCamera>();
    // Taps that no HUD element takes go through this camera to the totems.
    o.AddComponent<engine::PhysicsRaycaster>();
}

// Callers pass the same corner as anchor and pivot, so `at` is the gap between the badge's corner
// and that corner of the parent: {24, -20} at {0, 1} means 24 units in from the left and 20 down
// from the top.
ui::Image& Badge(SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 at, glm::vec2 pivot) {
    ui::Image& img =
        ui::CreateImage(parent, name, Color::Hex(0x1d1418, 0.82f), {230.f, 86.f}, ui::ImageShape::RoundedRect);
    img.cornerRadius = 24.f;
    // The badge must not take taps, or a totem behind it could not be reached through the camera's
    // raycaster; its icon and text are set the same way.
    img.raycastTarget = false;
    img.GetComponent<ui::RectTransform>()->SetAnchored(anchor, at, {230.f, 86.f}, pivot);
    return img;
}

// The box is pinned by its right edge, 18 units inside the badge: in a width of 230 it runs from
// 72 to 212, and the number is centred within it.
ui::Text& Value(SceneObject& parent, const char* name, const char* text) {
    ui::Text& t = ui::CreateText(parent, name, text, 44.f, engine::TextAnchor::MiddleCenter, {140.f, 70.f});
    t.color = Color::Hex(0xffe7a8);
    t.bold = true;
    t.raycastTarget = false;
    t.GetComponent<ui::RectTransform>()->SetAnchored({1.f, 0.5f}, {-18.f, 0.f}, {140.f, 70.f}, {1.f, 0.5f});
    return t;
}

ui::Image& Icon(SceneObject& parent, const char* name, Color color, ui::ImageShape shape) {
    ui::Image& img = ui::CreateImage(parent, name, color, {50.f, 50.f}, shape);
    img.raycastTarget = false;
    img.GetComponent<ui::RectTransform>()->SetAnchored({0.f, 0.5f}, {24.f, 0.f}, {50.f, 50.f}, {0.f, 0.5f});
    return img;
}

void BuildHud(engine::Scene& scene, Game& game) {
    SceneObject& canvasObject = scene.CreateObject("UI");
    canvasObject.AddComponent<ui::RectTransform>();
    auto& canvas = canvasObject.AddComponent<ui::Canvas>();
    canvas.scaleMode = ui::ScaleMode::MatchWidthOrHeight;
    canvas.referenceResolution = {1280.f, 720.f};
    canvas.match = 0.5f;

    ui::Image& bonus = Badge(canvasObject, "BonusPanel", {0.f, 1.f}, {24.f, -20.f}, {0.f, 1.f});
    Icon(bonus.GetSceneObject(), "CoinIcon", Color::Hex(0xffc83a), ui::ImageShape::Ellipse);
    ui::Text& bonusText = Value(bonus.GetSceneObject(), "bonusText", "0");

    ui::Image& moves = Badge(canvasObject, "MovesPanel", {1.f, 1.f}, {-24.f, -20.f}, {1.f, 1.f});
    Icon(moves.GetSceneObject(), "StepIcon", Color::Hex(0x5ee6ff), ui::ImageShape::RoundedRect);
    ui::Text& movesText = Value(moves.GetSceneObject(), "movesText", "0/0");

    // Taking the bonus on offer ends the walk; the controller then asks for the result.
    ui::Button& prize = ui::CreateButton(canvasObject, "getPrizeBtn", Base::Localization::Get("get"), {300.f, 90.f});
    prize.GetComponent<ui::RectTransform>()->SetAnchored({0.5f, 0.f}, {0.f, 28.f}, {300.f, 90.f}, {0.5f, 0.f});
    if (auto* img = prize.GetComponent<ui::Image>())
        img->color = Color::Hex(0xd99a1e);
    // A handle instead of a reference: the listeners outlive this function, and a click after the
    // driver is gone finds null and does nothing.
    const engine::Handle<Game> driver = game.HandleAs<Game>();
    prize.onClick.AddListener([driver] {
        if (Game* g = driver.Get())
            g->StopGame();
    });

    ui::Button& exit = ui::CreateButton(canvasObject, "ShowExitWindow", "\xC3\x97", {84.f, 84.f});
    exit.GetComponent<ui::RectTransform>()->SetAnchored({1.f, 0.f}, {-24.f, 24.f}, {84.f, 84.f}, {1.f, 0.f});
    if (auto* img = exit.GetComponent<ui::Image>()) {
        img->color = Color::Hex(0x1d1418, 0.7f);
        img->shape = ui::ImageShape::Ellipse;
    }
    // The turn service is tested at click time because BuildGameWorld returns the driver without
    // one; until it is set, the button has no effect.
    exit.onClick.AddListener([driver] {
        if (Game* g = driver.Get(); g && g->turnService)
            g->turnService->ShowExitWindow();
    });

    auto& hud = canvasObject.AddComponent<UI>();
    hud.bonusText = bonusText.HandleAs<ui::Text>();
    hud.movesText = movesText.HandleAs<ui::Text>();
    hud.getPrizeBtn = prize.GetSceneObject().GetHandle();
}

} // namespace

// Templates come first so that they are known under their paths before ResHub is there to load
// them.
Game& BuildGameWorld(engine::Scene& scene) {
    RegisterTemplates();
    // The game's root sits at the scene origin, unrotated and unscaled: the level is laid out in its frame.
    SceneObject& root = scene.CreateObject("Game");
    root.AddComponent<ResHub>();
    Game& game = root.AddComponent<Game>();
    BuildCamera(scene);
    BuildHud(scene, game);
    return game;
}

} // namespace Sapper
