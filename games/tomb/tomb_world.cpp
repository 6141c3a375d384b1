#include "games/tomb/tomb_world.h"

#include "base/localization.h"
#include "engine/physics/physics_raycaster.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/unit_shapes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "games/tomb/game.h"
#include "games/tomb/moving_camera.h"
#include "games/tomb/res_hub.h"
#include "games/tomb/tomb_templates.h"
#include "games/tomb/ui.h"
#include "minigame_framework/exit_button.h"
#include "minigame_framework/hud_canvas.h"

namespace Sapper {
namespace {

using namespace Base::MiniGames::WorldBuilding;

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

ui::Image& Icon(SceneObject& parent, const char* name, engine::SpritePtr sprite) {
    ui::Image& img = ui::CreateImage(parent, name, Color::White(), {54.f, 54.f});
    img.sprite = std::move(sprite);
    img.raycastTarget = false;
    img.GetComponent<ui::RectTransform>()->SetAnchored({0.f, 0.5f}, {22.f, 0.f}, {54.f, 54.f}, {0.f, 0.5f});
    return img;
}

// The bonus coin as the other games and the menu draw a prize: a gold disc with a rim, a face and a glint.
engine::SpritePtr CoinSprite() {
    using engine::shapes::Box;
    static const engine::SpritePtr sprite = engine::MakeSprite(
        "tomb/hud_coin",
        {Box(engine::ShapeKind::Ellipse, {0.f, 0.f}, {1.f, 1.f}, Color::Hex(0xb57a12)),
         Box(engine::ShapeKind::Ellipse, {0.07f, 0.07f}, {0.93f, 0.93f}, Color::Hex(0xffc83a)),
         Box(engine::ShapeKind::Ellipse, {0.22f, 0.22f}, {0.78f, 0.78f}, Color::Hex(0xf0a91c)),
         Box(engine::ShapeKind::Ellipse, {0.28f, 0.28f}, {0.72f, 0.72f}, Color::Hex(0xffd966)),
         Box(engine::ShapeKind::Ellipse, {0.25f, 0.62f}, {0.45f, 0.78f}, Color::Hex(0xffffff, 0.55f))});
    return sprite;
}

// The step counter's crystal: a cut gem with a light and a dark side, as the shards are drawn elsewhere.
engine::SpritePtr CrystalSprite() {
    using engine::shapes::Poly;
    static const engine::SpritePtr sprite = engine::MakeSprite(
        "tomb/hud_crystal",
        {Poly({{0.5f, 0.02f}, {0.08f, 0.62f}, {0.28f, 0.9f}, {0.72f, 0.9f}, {0.92f, 0.62f}}, Color::Hex(0x1f8fb8)),
         Poly({{0.5f, 0.02f}, {0.08f, 0.62f}, {0.5f, 0.62f}}, Color::Hex(0x5ee6ff)),
         Poly({{0.5f, 0.02f}, {0.5f, 0.62f}, {0.92f, 0.62f}}, Color::Hex(0x33b9e0)),
         Poly({{0.08f, 0.62f}, {0.28f, 0.9f}, {0.5f, 0.62f}}, Color::Hex(0x9ff3ff)),
         Poly({{0.28f, 0.9f}, {0.72f, 0.9f}, {0.5f, 0.62f}}, Color::Hex(0xc9f8ff)),
         Poly({{0.72f, 0.9f}, {0.92f, 0.62f}, {0.5f, 0.62f}}, Color::Hex(0x7fdcf5))});
    return sprite;
}

void BuildHud(engine::Scene& scene, Game& game) {
    SceneObject& canvasObject = Base::MiniGames::BuildHudCanvas(scene);

    ui::Image& bonus = Badge(canvasObject, "BonusPanel", {0.f, 1.f}, {24.f, -20.f}, {0.f, 1.f});
    Icon(bonus.GetSceneObject(), "CoinIcon", CoinSprite());
    ui::Text& bonusText = Value(bonus.GetSceneObject(), "bonusText", "0");

    // The exit cross takes the top right corner, as in the other games; the step counter stands beside it.
    ui::Image& moves = Badge(canvasObject, "MovesPanel", {1.f, 1.f}, {-128.f, -20.f}, {1.f, 1.f});
    Icon(moves.GetSceneObject(), "StepIcon", CrystalSprite());
    ui::Text& movesText = Value(moves.GetSceneObject(), "movesText", "0/0");

    // Taking the bonus on offer ends the walk; the controller then asks for the result.
    ui::Button& prize = ui::CreateButton(canvasObject, "getPrizeBtn", Base::Localization::Get("get"), {300.f, 90.f});
    prize.GetComponent<ui::RectTransform>()->SetAnchored({0.5f, 0.f}, {0.f, 28.f}, {300.f, 90.f}, {0.5f, 0.f});
    if (auto* img = prize.GetComponent<ui::Image>())
        img->color = Color::Hex(0xd99a1e);
    const engine::Handle<Game> driver = game.HandleAs<Game>();
    prize.onClick.AddListener([driver] {
        if (Game* g = driver.Get())
            g->StopGame();
    });

    Base::MiniGames::BuildExitButton<Game>(canvasObject, {1.f, 1.f});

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
