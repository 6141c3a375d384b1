/*
 * Assembles the air-strike scene in code: a camera facing layers of ground, fighter and clouds,
 * with a HUD canvas over them. BuildGameWorld runs the builders in turn and hands back the Game
 * component. While building, objects are passed on as references; links that components keep for
 * play are stored as handles, and things to be made later as templates. The ground has to exist
 * before the spawner, which finds the ground's children by name, and in the HUD the order of
 * creation settles what lies on top.
 */
#include "games/air_strike/air_strike_world.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "games/air_strike/air_strike_art.h"
#include "games/air_strike/air_strike_templates.h"
#include "games/air_strike/clouds.h"
#include "games/air_strike/enemy_spawner.h"
#include "games/air_strike/event.h"
#include "games/air_strike/fighter.h"
#include "games/air_strike/game.h"
#include "games/air_strike/ground.h"
#include "games/air_strike/ground_shaker.h"
#include "games/air_strike/notification.h"
#include "games/air_strike/progressive_task.h"
#include "games/air_strike/rocket_recharger.h"
#include "games/air_strike/touch_glass.h"
#include "games/air_strike/ui.h"
#include "minigame_framework/exit_button.h"
#include "minigame_framework/hud_canvas.h"

namespace Exterminator {
namespace {

using namespace Base::MiniGames::WorldBuilding;

constexpr float kCameraSize = 6.5f;
// Depths run away from the camera at z -10: clouds at -7, the fighter at -6, its shadow at -5, the
// spawn points near -1 and the terrain at 0.5.
constexpr glm::vec3 kFighterPosition{0.f, -4.3f, -6.f};

// Spawn points in the ground's own units. The ground stops 45 units down, so the destination points sit 45 above
// where they are seen at the end: three loose rows between the HUD and the fighter, narrow enough for a phone held
// upright.
constexpr glm::vec3 kFlightPoints[] = {{-2.2f, 9.5f, -1.1f},  {1.9f, 12.5f, -1.1f}, {-0.6f, 15.5f, -1.1f},
                                       {2.6f, 17.f, -1.1f},   {-2.5f, 21.f, -1.1f}, {0.9f, 24.f, -1.1f},
                                       {-1.4f, 27.5f, -1.1f}, {2.3f, 30.5f, -1.1f}};
// Nine points hold the three bases and up to VEHICLES_DESTINATION_MAX (6) vehicles, one object
// each, with none to spare. A drawn point leaves the spawner's list, so a shorter table could run
// it empty. The lowest point, y 43.5, ends at 43.5 - 45 = -1.5, which is 2.8 above the fighter at
// -4.3.
constexpr glm::vec3 kDestinationPoints[] = {{-2.3f, 48.6f, -1.f},  {0.1f, 48.9f, -1.f}, {2.4f, 48.5f, -1.f},
                                            {-2.45f, 46.2f, -1.f}, {0.f, 46.f, -1.f},   {2.35f, 46.3f, -1.f},
                                            {-2.2f, 43.7f, -1.f},  {0.2f, 43.5f, -1.f}, {2.4f, 43.8f, -1.f}};

void SetLocal(SceneObject& o, glm::vec3 p) {
    o.GetTransform().SetLocalPosition(p);
}

// Hands back the renderer so that a caller can still set keepAsPicture on a part that only moves.
engine::SpriteRenderer& AddPicture(SceneObject& o, const Art::Picture& art, int order) {
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = art.sprite;
    r.size = art.size;
    r.sortingOrder = order;
    return r;
}

void BuildCamera(engine::Scene& scene) {
    SceneObject& o = scene.CreateObject("Main Camera");
    // Has to stay in front of the cloud layer at z -7, the nearest thing these builders place in
    // the world.
    SetLocal(o, {0.f, 0.f, -10.f});
    auto& camera = o.AddComponent<engine::Camera>();
    camera.projection = engine::Projection::Orthographic;
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = Color::Hex(0x6f9a50);
}

// The shaker is the parent of the whole ground, so a shake changes only the shaker's local
// position while the ground scrolls in its own; the two movements add up and neither overwrites
// the other. Returns the inner Ground object, because the spawn roots are its direct children.
SceneObject& BuildGround(engine::Scene& scene) {
    SceneObject& shaker = scene.CreateObject("GroundShaker");
    auto& animator = shaker.AddComponent<engine::Animator>();
    // The animation states hold a handle and look the object up on each call, so a state applied
    // after the object is gone does nothing.
    const engine::Handle<SceneObject> node = shaker.GetHandle();
    animator.AddState({.name = "Idle", .length = 1.f, .loop = true, .apply = [node](float) {
                           if (SceneObject* s = node.Get())
                               s->GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
                       }});
    animator.AddState(
        {.name = "Shake", .length = 0.35f, .loop = false, .apply = [node](float p) {
             if (SceneObject* s = node.Get()) {
                 // The swing shrinks in a straight line from 0.14 to 0. At p = 0 the offset is (0,
                 // 0.098), at p = 0.5 about (-0.07, 0.04), and at p = 1 it is zero, so the change
                 // to Idle makes no jump. The unequal factors 47 and 39 keep x and y out of step.
                 const float fade = 0.14f * (1.f - p);
                 s->GetTransform().SetLocalPosition({fade * std::sin(p * 47.f), fade * 0.7f * std::cos(p * 39.f), 0.f});
             }
         }});
    animator.AddTransition({.from = "", .to = "Shake", .trigger = GroundShaker::SHAKE_TRIGGER});
    animator.AddTransition({.from = "Shake", .to = "Idle", .atEnd = true});
    animator.SetDefaultState("Idle");
    shaker.AddComponent<GroundShaker>();

    SceneObject& ground = shaker.CreateChild("Ground");
    ground.AddComponent<Ground>();
    SceneObject& terrain = ground.CreateChild("Terrain");
    SetLocal(terrain, {Art::TerrainCenter(), 0.5f});
    AddPicture(terrain, Art::Terrain(Art::TerrainCenter()), Layer::Terrain).keepAsPicture = true;
    // This name and those of the two point roots below are looked up again in BuildSpawner; rename
    // them in both places.
    ground.CreateChild("Vehicles");
    SceneObject& flight = ground.CreateChild("FlightPoints");
    for (const glm::vec3& p : kFlightPoints)
        SetLocal(flight.CreateChild("Point"), p);
    SceneObject& destination = ground.CreateChild("DestinationPoints");
    for (const glm::vec3& p : kDestinationPoints)
        SetLocal(destination.CreateChild("Point"), p);
    return ground;
}

// Needs the object returned by BuildGround: each Find result is used without a null check, so all
// three named children must be there already.
void BuildSpawner(engine::Scene& scene, SceneObject& ground) {
    auto& spawner = scene.CreateObject("EnemySpawner").AddComponent<EnemySpawner>();
    spawner.vehicleRoot = ground.Find("Vehicles")->GetHandle();
    spawner.flightPointRoot = ground.Find("FlightPoints")->GetHandle();
    spawner.destinationPointRoot = ground.Find("DestinationPoints")->GetHandle();
    spawner.bigBaseTemplate = MakeBigBaseTemplate();
    spawner.smallBaseTemplate = MakeSmallBaseTemplate();
    const VehicleTemplates v = MakeVehicleTemplates();
    spawner.truckTemplate = v.truck;
    spawner.radarTemplate = v.radar;
    spawner.jeepTemplate = v.jeep;
    spawner.gunTemplate = v.gun;
    spawner.btrTemplate = v.btr;
    spawner.tankTemplate = v.tank;
}

void BuildFighter(engine::Scene& scene) {
    SceneObject& o = scene.CreateObject("Fighter");
    SetLocal(o, kFighterPosition);
    // The fighter and its shadow only move: one rectangle each for the window's painter, not some 500 triangles.
    AddPicture(o, Art::Fighter(), Layer::Fighter).keepAsPicture = true;
    SceneObject& shadow = o.CreateChild("Shadow");
    // As a child the shadow follows the fighter by itself; the offset puts it to the lower right
    // and one unit further from the camera.
    SetLocal(shadow, {0.55f, -0.75f, 1.f});
    AddPicture(shadow, Art::FighterShadow(), Layer::Shadow).keepAsPicture = true;
    SceneObject& propeller = o.CreateChild("Propeller");
    SetLocal(propeller, {0.f, 1.02f, -0.05f});
    AddPicture(propeller, Art::Propeller(), Layer::Propeller);
    SceneObject& holders = o.CreateChild("RocketHolders");
    // Three mounts on each side, 0.2 apart and mirrored about the middle. Their number matches the
    // "6" that the HUD's rocket count starts with.
    for (float x : {-0.78f, -0.58f, -0.38f, 0.38f, 0.58f, 0.78f})
        SetLocal(holders.CreateChild("Mount"), {x, 0.02f, -0.1f});
    auto& fighter = o.AddComponent<Fighter>();
    fighter.rocketHolders = holders.GetHandle();
    fighter.propeller = propeller.GetHandle();
    fighter.rocketTemplate = MakeRocketTemplate(MakeExplosionTemplate());
    fighter.aimTemplate = MakeAimTemplate();
}

void BuildClouds(engine::Scene& scene) {
    SceneObject& o = scene.CreateObject("Clouds");
    // Clouds::Start reads this position: its z becomes the depth of every cloud, and the drift
    // starts from here.
    SetLocal(o, {0.f, 0.f, -7.f});
    o.AddComponent<Clouds>().templates = MakeCloudTemplates();
}

// Labels ignore touches, so they do not take them from the touch surface beneath. They also start
// on a single line; the notification text turns wrapping back on for itself.
ui::Text& Label(SceneObject& parent, const char* name, std::string text, float size, Color color,
                engine::TextAnchor alignment, glm::vec2 box) {
    ui::Text& t = ui::CreateText(parent, name, std::move(text), size, alignment, box);
    t.color = color;
    t.raycastTarget = false;
    t.wrap = false;
    return t;
}

void BuildHud(engine::Scene& scene) {
    SceneObject& canvasObject = Base::MiniGames::BuildHudCanvas(scene);

    // The touch surface lies under everything else of the HUD.
    ui::Image& glass = ui::CreatePanel(canvasObject, "TouchGlass", Color::Clear());
    // The panel is fully transparent but still has to be a raycast target, or it would receive no
    // touches.
    glass.raycastTarget = true;
    glass.GetSceneObject().AddComponent<TouchGlass>();
    SceneObject& bars = ui::CreateUIObject(canvasObject, "HealthBars");
    bars.GetComponent<ui::RectTransform>()->Stretch();

    const Color badge = Color::Hex(0xf7f4ea, 0.88f);
    // Rockets: the count on a light badge; during a reload the dark bar covers the badge under the white word.
    ui::Image& rocketPanel = Flat(canvasObject, "RocketPanel", badge, {250.f, 100.f});
    // Hung from the top left corner, 24 in and 20 down; the score panel mirrors this at the top
    // right with -24.
    Rect(rocketPanel).SetAnchored({0.f, 1.f}, {24.f, -20.f}, {250.f, 100.f}, {0.f, 1.f});
    rocketPanel.cornerRadius = 22.f;
    // Under the reload bar: hidden while it shows.
    ui::Image& icon = Flat(rocketPanel.GetSceneObject(), "RocketIcon", Color::White(), {28.f, 80.f});
    icon.sprite = Art::RocketIcon();
    Rect(icon).SetAnchored({0.f, 0.5f}, {22.f, 0.f}, {28.f, 80.f}, {0.f, 0.5f});
    // Bar and fill are nested under this object, so hiding it hides them together. It is created
    // before the count text, which therefore stays readable on top of the bar.
    ui::Image& recharger = Flat(rocketPanel.GetSceneObject(), "RocketRecharger", Color::Clear(), {250.f, 100.f});
    Rect(recharger).Stretch();
    ui::Image& bar = Flat(recharger.GetSceneObject(), "Bar", Color::Hex(0x1d2433, 0.92f), {250.f, 100.f});
    Rect(bar).Stretch();
    bar.cornerRadius = 22.f;
    ui::Image& fill = Flat(bar.GetSceneObject(), "Fill", Color::Hex(0x2e9e5b, 0.95f), {250.f, 100.f});
    Rect(fill).Stretch(6.f, 6.f, 6.f, 6.f);
    fill.cornerRadius = 17.f;
    // A filled image shows only part of its width, so progress can be displayed without resizing
    // the rectangle.
    fill.type = ui::ImageType::Filled;
    fill.fillMethod = ui::FillMethod::Horizontal;
    recharger.GetSceneObject().AddComponent<RocketRecharger>();
    ui::Text& rocketCount = Label(rocketPanel.GetSceneObject(), "RocketCount", "6", UI::ROCKET_COUNT_FONT,
                                  Color::Hex(0xbd0414), engine::TextAnchor::MiddleCenter, {200.f, 96.f});
    rocketCount.bold = true;
    // The left inset of 50 is where the icon ends (22 offset + 28 width), so the number is centred
    // in the space that remains.
    Rect(rocketCount).Stretch(50.f, 2.f, 0.f, 2.f);

    ui::Image& scorePanel = Flat(canvasObject, "ScorePanel", badge, {250.f, 100.f});
    Rect(scorePanel).SetAnchored({1.f, 1.f}, {-24.f, -20.f}, {250.f, 100.f}, {1.f, 1.f});
    scorePanel.cornerRadius = 22.f;
    ui::Text& title = Label(scorePanel.GetSceneObject(), "ScoreTitle", "", 24.f, Color::Hex(0x5b6477),
                            engine::TextAnchor::MiddleCenter, {230.f, 30.f});
    Rect(title).SetAnchored({0.5f, 1.f}, {0.f, -8.f}, {230.f, 30.f}, {0.5f, 1.f});
    ui::Text& score = Label(scorePanel.GetSceneObject(), "ScoreCount", "0", 50.f, Color::Hex(0x1d2433),
                            engine::TextAnchor::MiddleCenter, {230.f, 60.f});
    score.bold = true;
    Rect(score).SetAnchored({0.5f, 0.f}, {0.f, 8.f}, {230.f, 60.f}, {0.5f, 0.f});

    // The message panel slides down from above the top edge.
    SceneObject& holder = ui::CreateUIObject(canvasObject, "Notification");
    holder.GetComponent<ui::RectTransform>()->Stretch();
    ui::Image& panel = Flat(holder, "Panel", Color::Hex(0x1d2433, 0.93f), {660.f, 120.f});
    // The pivot is the panel's centre, so at y 60 with a height of 120 its lower edge is at 60 -
    // 60 = 0, exactly on the screen's top edge: the panel rests just out of sight. A change of
    // height needs a matching change of y.
    Rect(panel).SetAnchored({0.5f, 1.f}, {0.f, 60.f}, {660.f, 120.f}, {0.5f, 0.5f});
    panel.cornerRadius = 20.f;
    ui::Image& accent =
        Flat(panel.GetSceneObject(), "Accent", Color::Hex(0xf5a623), {620.f, 6.f}, ui::ImageShape::Rect);
    Rect(accent).SetAnchored({0.5f, 0.f}, {0.f, 10.f}, {620.f, 6.f}, {0.5f, 0.f});
    ui::Text& message = Label(panel.GetSceneObject(), "NotificationText", "", 30.f, Color::White(),
                              engine::TextAnchor::MiddleCenter, {620.f, 100.f});
    // Messages vary in length, so this label may wrap and have its font size fitted to the box.
    message.wrap = true;
    message.bestFit = true;
    Rect(message).Stretch(20.f, 14.f, 20.f, 8.f);
    auto& notification = holder.AddComponent<Notification>();
    notification.notificationText = message.HandleAs<ui::Text>();
    // The end-of-sortie banner never covers the rockets or the score.
    Notification::keepClear = {rocketPanel.GetSceneObject().GetHandle(), scorePanel.GetSceneObject().GetHandle()};

    // Leaving the game asks first (the controller's exit window).
    Base::MiniGames::BuildExitButton<Game>(canvasObject, {1.f, 0.f});

    // Comes last because it links to the bars root and texts made above. Bases and vehicles reach
    // it through UI::GetInstance when they need a health bar.
    auto& hud = canvasObject.AddComponent<UI>();
    hud.healthBars = bars.GetHandle();
    hud.healthBarTemplate = MakeHealthBarTemplate();
    hud.rocketCountText = rocketCount.HandleAs<ui::Text>();
    hud.scoreCountText = score.HandleAs<ui::Text>();
    hud.scoreTitle = title.HandleAs<ui::Text>();
}

} // namespace

// The spawner must follow the ground, whose children it looks up. The reference returned is to a
// component owned by the scene, so it must not be used after the scene is gone.
Game& BuildGameWorld(engine::Scene& scene) {
    SceneObject& gameObject = scene.CreateObject("Game");
    Game& game = gameObject.AddComponent<Game>();
    gameObject.AddComponent<ProgressiveTask>();
    scene.CreateObject("Event").AddComponent<Event>();
    BuildCamera(scene);
    SceneObject& ground = BuildGround(scene);
    BuildSpawner(scene, ground);
    BuildFighter(scene);
    BuildClouds(scene);
    BuildHud(scene);
    return game;
}

} // namespace Exterminator
