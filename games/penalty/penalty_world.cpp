/*
 * Assembles the penalty scene in code, object by object. BuildGameWorld is the entry: it creates
 * the Game first, then camera, scenery, clouds, players and HUD, and returns the Game to its
 * caller without starting it. The helpers share no state beyond the scene, the Game passed to
 * BuildHud and the static Notification::keepClear. Parts that must reach each other later are
 * wired by handles, such as the score panel stored in the Game. Depth in the world comes from the
 * sorting orders, while in the HUD it comes from the order of creation.
 */
#include "games/penalty/penalty_world.h"

#include "engine/anim/skeleton_rig.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_parts.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "games/penalty/ball.h"
#include "games/penalty/clouds.h"
#include "games/penalty/game.h"
#include "games/penalty/goal_keeper.h"
#include "games/penalty/goal_keeper_emotion.h"
#include "games/penalty/notification.h"
#include "games/penalty/penalty_art.h"
#include "games/penalty/penalty_rigs.h"
#include "games/penalty/progressive_task.h"
#include "games/penalty/scoreboard.h"
#include "games/penalty/stadium_camera.h"
#include "games/penalty/touch_glass.h"
#include "games/penalty/ui.h"
#include "minigame_framework/autodestructable.h"
#include "minigame_framework/exit_button.h"
#include "minigame_framework/hud_canvas.h"

namespace Penalty {
namespace {

using namespace Base::MiniGames::WorldBuilding;

// Drawing orders of the world, back to front.
constexpr int kClouds = 0;
constexpr int kStands = 2;
constexpr int kBoards = 3;
constexpr int kPitch = 4;
constexpr int kNet = 6;
constexpr int kFrame = 30;

// `still`: art that never changes, drawn in a window from a texture made once instead of its triangles every frame.
void Picture(engine::Scene& scene, const char* name, const Art::Picture& art, glm::vec3 at, int order,
             bool still = false) {
    SceneObject& o = scene.CreateObject(name);
    o.GetTransform().SetLocalPosition(at);
    engine::ShowPicture(o, art, order).keepAsPicture = still;
}

// The camera centre at y 1.2 with a half-height of 5.4 shows y from -4.2 to 6.6, which takes in
// the ball at -2.85 and the goal line at 0. StadiumCamera looks up the Camera on its own object,
// so both must stay on this one. Its Fit overwrites orthographicSize from Start on, so a lasting
// change of zoom belongs in StadiumCamera's halfWidth and halfHeight.
void BuildCamera(engine::Scene& scene) {
    SceneObject& o = scene.CreateObject("Main Camera");
    o.GetTransform().SetLocalPosition({0.f, 1.2f, -10.f});
    auto& camera = o.AddComponent<engine::Camera>();
    camera.projection = engine::Projection::Orthographic;
    camera.orthographicSize = 5.4f;
    camera.backgroundColor = Color::Hex(0x7cc4ee);
    o.AddComponent<StadiumCamera>();
}

void BuildStadium(engine::Scene& scene) {
    // The goal line is the world's y 0: the boards stand just behind it, the stands rise behind them.
    Picture(scene, "Stands", Art::Stands(), {0.f, 0.62f + 1.8f, 0.f}, kStands, true);
    Picture(scene, "Boards", Art::Boards(), {0.f, 0.41f + 0.2f, 0.f}, kBoards, true);
    Picture(scene, "Pitch", Art::Pitch(), {0.f, -4.6f, 0.f}, kPitch, true);
    // The goal: the net behind the goal mouth, the frame in front of the keeper.
    Picture(scene, "Net", Art::Net(), {0.f, 1.35f, 0.f}, kNet);
    // Net and frame share one position so that they line up; only their sorting orders, 6 and 30,
    // put one behind the keeper and the other in front. Move them together.
    Picture(scene, "Goal", Art::GoalFrame(), {0.f, 1.35f, 0.f}, kFrame);
}

// Makes one template for each cloud look, 0 to 2, the range Art::Cloud accepts. A new look needs
// both the art and a higher loop bound.
std::vector<engine::TemplatePtr> MakeCloudTemplates() {
    std::vector<engine::TemplatePtr> out;
    for (int look = 0; look < 3; ++look) {
        // The look is captured by value, so the builder keeps its own number and does not depend
        // on the loop variable, which is gone once this function returns.
        out.push_back(engine::MakeTemplate("Cloud", [look](SceneObject& root) {
            const Art::Picture art = Art::Cloud(look);
            auto& r = root.AddComponent<engine::SpriteRenderer>();
            r.sprite = art.sprite;
            r.size = art.size;
            r.sortingOrder = kClouds;
            root.AddComponent<Base::MiniGames::Autodestructable>();
        }));
    }
    return out;
}

void BuildClouds(engine::Scene& scene) {
    SceneObject& o = scene.CreateObject("Clouds");
    o.GetTransform().SetLocalPosition({0.f, 0.f, 1.f});
    // The list is assigned after AddComponent returns, so the component has no templates yet while
    // it is being added.
    o.AddComponent<Clouds>().templates = MakeCloudTemplates();
}

void BuildPlayers(engine::Scene& scene) {
    // Rigs first: the game parts find their skeletons when they are added.
    SceneObject& keeper = scene.CreateObject("GoalKeeper");
    Rigs::BuildKeeper(keeper.AddComponent<engine::SkeletonRig>());
    keeper.AddComponent<GoalKeeper>();

    SceneObject& emotion = scene.CreateObject("GoalKeeperEmotion");
    Rigs::BuildEmotion(emotion.AddComponent<engine::SkeletonRig>());
    emotion.AddComponent<GoalKeeperEmotion>();

    SceneObject& ball = scene.CreateObject("Ball");
    // The object is placed on kSpot, the same constant that BuildHud uses to aim the finger hint,
    // so moving the spot moves both.
    ball.GetTransform().SetLocalPosition({Rigs::kSpot.x, Rigs::kSpot.y, 0.f});
    Rigs::BuildBall(ball.AddComponent<engine::SkeletonRig>());
    ball.AddComponent<Ball>();
}

// Builds the goal counter in the top left corner and returns the panel's object, which carries the
// Scoreboard component. The caller keeps its handle, and goals reach the number through that
// component.
SceneObject& BuildScoreboard(SceneObject& canvas) {
    ui::Image& panel = Flat(canvas, "PlayerScoreBoard", Color::Hex(0x1d2433, 0.86f), {230.f, 96.f});
    Rect(panel).SetAnchored({0.f, 1.f}, {24.f, -20.f}, {230.f, 96.f}, {0.f, 1.f});
    panel.cornerRadius = 22.f;
    ui::Image& icon = Flat(panel.GetSceneObject(), "BallIcon", Color::White(), {64.f, 64.f});
    icon.sprite = Art::BallIcon();
    Rect(icon).SetAnchored({0.f, 0.5f}, {20.f, 0.f}, {64.f, 64.f}, {0.f, 0.5f});
    ui::Text& count =
        ui::CreateText(panel.GetSceneObject(), "Count", "0", 64.f, engine::TextAnchor::MiddleCenter, {120.f, 90.f});
    count.color = Color::Hex(0xffd23f);
    count.bold = true;
    count.raycastTarget = false;
    count.wrap = false;
    // Measured from the panel's left edge, the icon covers 20 to 84 and this box covers 94 to 214
    // of the 230 units (230 - 16 - 120 = 94), leaving a gap of 10. Widening either one eats into
    // that gap.
    Rect(count).SetAnchored({1.f, 0.5f}, {-16.f, 0.f}, {120.f, 90.f}, {1.f, 0.5f});
    auto& board = panel.GetSceneObject().AddComponent<Scoreboard>();
    board.count = count.HandleAs<ui::Text>();
    return panel.GetSceneObject();
}

void BuildNotification(SceneObject& canvas) {
    ui::Image& panel = Flat(canvas, "Notification", Color::Hex(0x1d2433, 0.93f), {560.f, 120.f});
    // The panel hangs from the top edge by its centre: 60 above the edge with a half-height of 60
    // puts its lower side exactly on the edge, so as built it is just out of view. A taller panel
    // needs a larger offset.
    Rect(panel).SetAnchored({0.5f, 1.f}, {0.f, 60.f}, {560.f, 120.f}, {0.5f, 0.5f});
    panel.cornerRadius = 24.f;
    ui::Image& accent =
        Flat(panel.GetSceneObject(), "Accent", Color::Hex(0xffd23f), {500.f, 6.f}, ui::ImageShape::Rect);
    Rect(accent).SetAnchored({0.5f, 0.f}, {0.f, 12.f}, {500.f, 6.f}, {0.5f, 0.f});
    ui::Text& message = ui::CreateText(panel.GetSceneObject(), "NotificationText", "", 54.f,
                                       engine::TextAnchor::MiddleCenter, {520.f, 100.f});
    message.color = Color::White();
    message.bold = true;
    message.bestFit = true;
    message.raycastTarget = false;
    Rect(message).Stretch(20.f, 18.f, 20.f, 8.f);
    auto& notification = panel.GetSceneObject().AddComponent<Notification>();
    notification.notificationText = message.HandleAs<ui::Text>();
}

// The order matters here: the touch surface comes first so that later elements lie over it, and
// the score panel and exit button must exist before their handles go into Notification::keepClear.
// That list is static, so each build replaces the handles of the scene before.
void BuildHud(engine::Scene& scene, Game& game) {
    SceneObject& canvasObject = Base::MiniGames::BuildHudCanvas(scene);

    // The touch surface lies under everything else of the HUD.
    ui::Image& glass = ui::CreatePanel(canvasObject, "TouchGlass", Color::Clear());
    // The panel is fully transparent, yet it has to take pointer hits, since swipes arrive through
    // it.
    glass.raycastTarget = true;
    glass.GetSceneObject().AddComponent<TouchGlass>();

    game.playerScoreBoardObject = BuildScoreboard(canvasObject).GetHandle();

    ui::Image& finger = Flat(canvasObject, "Finger", Color::White(), {110.f, 176.f});
    finger.sprite = Art::Finger();
    Rect(finger).SetAnchored({0.f, 0.f}, {0.f, 0.f}, {110.f, 176.f}, {0.5f, 0.5f});

    BuildNotification(canvasObject);

    // Leaving the game asks first (the controller's exit window).
    ui::Button& exit = Base::MiniGames::BuildExitButton<Game>(canvasObject, {1.f, 1.f});
    // "ГОЛ!" never covers the goal count or the way out.
    Notification::keepClear = {game.playerScoreBoardObject, exit.GetSceneObject().GetHandle()};

    auto& hud = canvasObject.AddComponent<UI>();
    hud.finger = finger.GetSceneObject().GetHandle();
    // A world position, unlike the canvas units above: with the spot at (0, -2.85) the hint aims
    // at (0.95, -2.5), a little right of the ball and above it.
    hud.fingerTarget = {Rigs::kSpot.x + 0.95f, Rigs::kSpot.y + 0.35f, 0.f};
    // The hint starts hidden and appears once the game is started; the finger handle is set before
    // this call.
    hud.HideFinger();
}

} // namespace

Game& BuildGameWorld(engine::Scene& scene) {
    SceneObject& gameObject = scene.CreateObject("Game");
    Game& game = gameObject.AddComponent<Game>();
    gameObject.AddComponent<ProgressiveTask>();
    BuildCamera(scene);
    BuildStadium(scene);
    BuildClouds(scene);
    BuildPlayers(scene);
    BuildHud(scene, game);
    return game;
}

} // namespace Penalty
