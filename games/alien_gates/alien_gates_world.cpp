/*
 * Assembles the alien-gate world in code: the camera picture, the gyroscope-driven view with the
 * weapon, the game logic object and the HUD. BuildGameWorld runs the steps in order, and BuildView
 * hands its parts on as handles in a View, from which the game logic and the HUD are wired.
 * Panels, buttons and effects are mostly built in their hidden or off-screen state and are brought
 * in later by the components attached here. Object names matter, as some parts are found again by
 * name or path.
 */
#include "games/alien_gates/alien_gates_world.h"

#include "device_camera/camera_background.h"
#include "device_camera/device_camera_controller.h"
#include "device_camera/gyro_control.h"
#include "device_camera/gyro_steering.h"
#include "engine/anim/animator.h"
#include "engine/core/guard.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider_3d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "games/alien_gates/alien.h"
#include "games/alien_gates/alien_gates_templates.h"
#include "games/alien_gates/game.h"
#include "games/alien_gates/gate_spawn.h"
#include "games/alien_gates/laser.h"
#include "games/alien_gates/object_hub.h"
#include "games/alien_gates/sky_trigger.h"
#include "games/alien_gates/ui.h"
#include "games/alien_gates/ui_btn_shoot.h"
#include "games/alien_gates/ui_damage.h"
#include "games/alien_gates/ui_panel_final.h"
#include "games/alien_gates/ui_panel_repear.h"
#include "games/alien_gates/weapon.h"
#include "minigame_framework/exit_button.h"
#include "minigame_framework/hud_canvas.h"

namespace quasoid {
namespace {

using namespace Base::MiniGames::WorldBuilding;

// Size of the sphere on the Game object. Alien guns aim at (0, -10, 0), well inside it while that
// object stays at the origin.
constexpr float kPlayerRadius = 40.f;
const Color kInk = Color::Hex(0x0d1530, 0.82f);
const Color kCyan = Color::Hex(0x3fd6ff);

// Makes a text that ignores touches, so a label lying on a button does not take the press meant
// for the button.
ui::Text& Label(SceneObject& parent, const char* name, std::string text, float size, Color color, glm::vec2 box,
                engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    ui::Text& t = ui::CreateText(parent, name, std::move(text), size, align, box);
    t.color = color;
    t.raycastTarget = false;
    return t;
}

// Builds one laser gun under the weapon: body, barrel, glow and smoke under the gun itself, the
// beam beside it. The Laser component gets handles to the beam, smoke and glow, so it does not
// depend on their names. The meshes are shared by both guns.
SceneObject& BuildGun(SceneObject& weapon, const char* name, bool left) {
    static const engine::MeshPtr barrel = engine::Mesh::Frustum(0.32f, 0.22f, 3.6f, 12);
    static const engine::MeshPtr body = engine::Mesh::Box({1.1f, 0.9f, 1.8f});
    static const engine::MeshPtr glowMesh = engine::Mesh::Frustum(0.36f, 0.36f, 1.2f, 12);
    SceneObject& gun = weapon.CreateChild(name);
    SceneObject& b = gun.CreateChild("Barrel");
    b.GetTransform().SetLocalPosition({0.f, 0.f, 1.2f});
    // A frustum stands along its up axis; the quarter turn about x lays the barrel along z, the
    // way the gun points.
    b.GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    auto& br = b.AddComponent<engine::MeshRenderer>();
    br.mesh = barrel;
    br.color = Color::Hex(0x9aa6bd);
    auto& bodyRenderer = gun.CreateChild("Body").AddComponent<engine::MeshRenderer>();
    bodyRenderer.mesh = body;
    bodyRenderer.color = Color::Hex(0x47526b);
    // With a radius of 0.36 against the barrel's widest 0.32, the glow sleeves the barrel instead
    // of being hidden inside it.
    SceneObject& glow = gun.CreateChild("barell_glow");
    glow.GetTransform().SetLocalPosition({0.f, 0.f, 2.6f});
    glow.GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    auto& gr = glow.AddComponent<engine::MeshRenderer>();
    gr.mesh = glowMesh;
    gr.color = Color::Hex(0xff5a1f);
    gr.ambient = 1.f;
    // The gun starts cold: the glow is off, and the smoke below waits for Play.
    glow.SetActive(false);
    SceneObject& smoke = gun.CreateChild("smoke");
    smoke.GetTransform().SetLocalPosition({0.f, 0.2f, 3.f});
    // Turns the forward axis upwards, so the smoke rises from the gun while the gun is level.
    smoke.GetTransform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
    auto& ps = smoke.AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.duration = 2.f;
    ps.rateOverTime = 14.f;
    ps.startLifetime = {0.8f, 1.4f};
    ps.startSpeed = {0.6f, 1.2f};
    ps.startSize = {0.3f, 0.6f};
    ps.endSizeScale = 2.5f;
    ps.startColor = Color::Hex(0xb0b4bd, 0.7f);
    ps.endColor = Color::Hex(0xffffff, 0.f);
    ps.coneAngle = 20.f;
    // The beam lives in the weapon's space (the view's), so it stays put while the gun slides in.
    SceneObject& beam = weapon.CreateChild(left ? "BeamLeft" : "BeamRight");
    auto& line = beam.AddComponent<engine::LineRenderer>();
    // The two points below are read in the beam object's own space, so the beam follows the view
    // and runs 300 units straight ahead.
    line.useWorldSpace = false;
    line.width = 0.22f;
    line.positions = {{0.f, 0.f, 0.f}, {0.f, 0.f, 300.f}};
    line.startColor = Color::White();
    line.endColor = Color::White();
    line.sortingOrder = 5;
    auto& laser = gun.AddComponent<Laser>();
    // The side tells the otherwise identical guns apart.
    laser.left = left;
    laser.lr = line.HandleAs<engine::LineRenderer>();
    laser.smoke = smoke.GetHandle();
    laser.glow = glow.GetHandle();
    return gun;
}

// What BuildView made and later steps need. Handles are kept, not references, so a part that has
// been destroyed reads as null.
struct View {
    engine::Handle<GyroControl> gyro;
    engine::Handle<GyroSteering> steering;
    engine::Handle<Weapon> weapon;
    engine::Handle<engine::ParticleSystem> fxLeft, fxRight;
};

// Nests the weapon under the camera and the camera under the gyroscope rig, so turning the rig
// carries the view, the guns and the repair effects together. The caller wires the returned
// handles to the game and the HUD.
View BuildView(engine::Scene& scene) {
    SceneObject& rig = scene.CreateObject("GyroView");
    auto& gyro = rig.AddComponent<GyroControl>();
    auto& steering = rig.AddComponent<GyroSteering>();
    SceneObject& cam = rig.CreateChild("Main Camera");
    // The gyroscope view carries a half turn about the view axis; the lens turns it back, so the picture is upright.
    cam.GetTransform().SetLocalRotation(glm::quat(0.f, 0.f, 0.f, 1.f));
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.projection = engine::Projection::Perspective;
    camera.fieldOfView = 60.f;
    camera.nearClip = 0.3f;
    // Far enough for ships that leave their gates up to 1,800 units out, with room for their
    // scatter.
    camera.farClip = 6000.f;
    camera.backgroundColor = Color::Hex(0x1d2433);
    SceneObject& weaponObject = cam.CreateChild("Weapon");
    auto& weapon = weaponObject.AddComponent<Weapon>();
    BuildGun(weaponObject, "LaserLeft", true);
    BuildGun(weaponObject, "LaserRight", false);
    // The weapon is built complete but switched off; its handle in the View lets other code switch
    // it on.
    weaponObject.SetActive(false);
    // The two effect handles start empty and are filled by the loop below.
    View v{gyro.HandleAs<GyroControl>(), steering.HandleAs<GyroSteering>(), weapon.HandleAs<Weapon>(), {}, {}};
    for (bool left : {true, false}) {
        SceneObject& fx = cam.CreateChild(left ? "FxRepearLeft" : "FxRepearRight");
        fx.GetTransform().SetLocalPosition({left ? -3.f : 3.f, -1.f, 6.f});
        fx.GetTransform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
        auto& p = fx.AddComponent<engine::ParticleSystem>();
        p.playOnAwake = false;
        p.duration = 0.6f;
        p.rateOverTime = 0.f;
        // With no steady rate, each Play gives one puff of 30 particles.
        p.bursts = {{0.f, 30}};
        p.startLifetime = {0.5f, 0.9f};
        p.startSpeed = {2.f, 4.f};
        p.startSize = {0.15f, 0.3f};
        p.startColor = Color::Hex(0x7dff9a);
        p.endColor = Color::Hex(0x3fd6ff, 0.f);
        p.coneAngle = 60.f;
        // Switched off as well as not playing, so the object must be made active before Play can
        // show anything.
        fx.SetActive(false);
        (left ? v.fxLeft : v.fxRight) = p.HandleAs<engine::ParticleSystem>();
    }
    return v;
}

// Builds one round fire button out of stacked layers; a later layer is drawn over an earlier one,
// so the order of the calls matters. UIBtnShoot is attached at the end, when the named layers are
// in place. The left and right buttons mirror each other in anchor, pivot and slide direction.
UIBtnShoot& BuildTrigger(SceneObject& canvas, const char* name, bool left) {
    const glm::vec2 size{210.f, 210.f};
    ui::Image& base = ui::CreateImage(canvas, name, kInk, size, ui::ImageShape::Ellipse);
    // The base disc is the layer that takes the touch for the whole button.
    base.raycastTarget = true;
    // Off screen by the slide's length; the slide brings it 40 units in from the edge.
    Rect(base).SetAnchored({left ? 0.f : 1.f, 0.f}, {left ? 40.f - UI::kButtonSlide : UI::kButtonSlide - 40.f, 40.f},
                           size, {left ? 0.f : 1.f, 0.f});
    SceneObject& o = base.GetSceneObject();
    ui::Image& ring = Flat(o, "Ring", kCyan.WithAlpha(0.9f), {186.f, 186.f}, ui::ImageShape::Ellipse);
    (void)ring;
    // Covers the middle of the 186-unit disc, leaving a cyan rim 13 units wide.
    Flat(o, "Hole", Color::Hex(0x0d1530), {160.f, 160.f}, ui::ImageShape::Ellipse);
    ui::Image& warm = Flat(o, "warm", Color::Hex(0xff7a1a, 0.9f), {160.f, 160.f}, ui::ImageShape::Ellipse);
    // A filled image shows only the fillAmount share of itself, so this layer is invisible at 0
    // and grows vertically as the amount is raised.
    warm.type = ui::ImageType::Filled;
    warm.fillMethod = ui::FillMethod::Vertical;
    warm.fillAmount = 0.f;
    Label(o, "Fire", left ? "L" : "R", 64.f, Color::White(), {160.f, 90.f}).bold = true;
    Label(o, "warm_text", "ПЕРЕГРЕВ", 28.f, Color::Hex(0xffd21a), {200.f, 40.f}).bold = true;
    // Moves the word out of the disc: its 40-unit box is centred 36 above the top edge, so it
    // spans 16 to 56 units above the button.
    Rect(*o.Find("warm_text")->GetComponent<ui::Text>())
        .SetAnchored({0.5f, 1.f}, {0.f, 36.f}, {220.f, 40.f}, {0.5f, 0.5f});
    Flat(o, "disable", Color::Hex(0x1d2433, 0.7f), size, ui::ImageShape::Ellipse);
    // The image itself is clear and serves as a parent, so the whole cross can be shown or hidden
    // as one object.
    ui::Image& broken = Flat(o, "broken", Color::Clear(), size, ui::ImageShape::Ellipse);
    // The two bars at 45 and -45 degrees make an X.
    for (float a : {45.f, -45.f}) {
        ui::Image& bar =
            Flat(broken.GetSceneObject(), "Cross", Color::Hex(0xff3b3b), {150.f, 16.f}, ui::ImageShape::Rect);
        bar.GetSceneObject().GetTransform().SetLocalEulerAngles({0.f, 0.f, a});
    }
    // Another clear parent, this time for the wrench sign.
    ui::Image& repear = Flat(o, "repear", Color::Clear(), size, ui::ImageShape::Ellipse);
    Label(repear.GetSceneObject(), "Wrench", "⚙", 90.f, Color::Hex(0x7dff9a), {160.f, 120.f});
    auto& btn = o.AddComponent<UIBtnShoot>();
    btn.left = left;
    return btn;
}

// Builds the repair panel with its button and progress bar. It starts kSlide units below its
// resting place, 28 units above the bottom edge.
UIPanelRepear& BuildRepairPanel(SceneObject& canvas, UI& hud) {
    const glm::vec2 size{460.f, 150.f};
    ui::Image& panel = Flat(canvas, "PanelRepear", kInk, size);
    panel.raycastTarget = true;
    Rect(panel).SetAnchored({0.5f, 0.f}, {0.f, 28.f - UIPanelRepear::kSlide}, size, {0.5f, 0.f});
    SceneObject& o = panel.GetSceneObject();
    ui::Text& caption = Label(o, "caption_txt", "", 30.f, Color::Hex(0xffd21a), {420.f, 44.f});
    caption.bold = true;
    Rect(caption).SetAnchored({0.5f, 1.f}, {0.f, -10.f}, {420.f, 44.f}, {0.5f, 1.f});
    ui::Button& btn = ui::CreateButton(o, "btn", "", {300.f, 70.f});
    Rect(btn).SetAnchored({0.5f, 0.f}, {0.f, 16.f}, {300.f, 70.f}, {0.5f, 0.f});
    if (auto* img = btn.GetComponent<ui::Image>())
        img->color = Color::Hex(0x2e9e5b);
    ui::Text& label = Label(btn.GetSceneObject(), "Text", "", 30.f, Color::White(), {280.f, 60.f});
    label.bold = true;
    // The HUD's handle is to the label on the button; caption_txt above is a separate text.
    hud.repairCaptionText = label.HandleAs<ui::Text>();
    // The game is looked up at the moment of the press, so no reference to it has to exist while
    // the HUD is built, and a press without a game does nothing.
    btn.onClick.AddListener([] {
        if (Game* g = Game::Instance())
            g->OnRepearBtnPress();
    });
    // It spans 30 to 70 units from the bottom, inside the button's 16 to 86, so bar and button
    // share one place and are meant to be seen in turn.
    ui::Image& progress = Flat(o, "progress", Color::Hex(0x1d2433), {400.f, 40.f});
    Rect(progress).SetAnchored({0.5f, 0.f}, {0.f, 30.f}, {400.f, 40.f}, {0.5f, 0.f});
    // Four units smaller on every side than the bar, which leaves a dark border around the fill.
    ui::Image& fill = Flat(progress.GetSceneObject(), "fill", Color::Hex(0x7dff9a), {392.f, 32.f});
    fill.type = ui::ImageType::Filled;
    fill.fillAmount = 0.f;
    return o.AddComponent<UIPanelRepear>();
}

// The capsule's halves meet under a white band; the top half lifts off when the capsule opens (UIPanelFinal) and
// the prize inside shines out. Its light is a halo with rays behind it, faded as a group.
SceneObject& BuildCapsule(SceneObject& panel, const char* name, Color color, float x) {
    ui::Button& b = ui::CreateButton(panel, name, "", {220.f, 300.f});
    Rect(b).SetAnchored({0.5f, UIPanelFinal::kCapsuleRow}, {x, 0.f}, {220.f, 300.f}, {0.5f, 0.5f});
    if (auto* img = b.GetComponent<ui::Image>())
        img->color = Color::Hex(0x1d2433, 0.6f);
    // Lets the whole capsule, prize and light included, be faded through one alpha.
    b.GetSceneObject().AddComponent<ui::CanvasGroup>();
    ui::Image& light =
        Flat(b.GetSceneObject(), "layer_light", color.WithAlpha(0.f), {230.f, 230.f}, ui::ImageShape::Ellipse);
    light.GetSceneObject().AddComponent<ui::CanvasGroup>();
    // Each ray is a bar through the centre, so six of them at 30-degree steps cover the half turn
    // and show twelve beams.
    for (int ray = 0; ray < 6; ++ray) {
        ui::Image& r = Flat(light.GetSceneObject(), "Ray", Color::Hex(0xfff3c4, 0.35f), {16.f, 290.f});
        r.GetSceneObject().GetTransform().SetLocalEulerAngles({0.f, 0.f, 30.f * static_cast<float>(ray)});
    }
    Flat(light.GetSceneObject(), "Halo", color.WithAlpha(0.35f), {170.f, 170.f}, ui::ImageShape::Ellipse);
    light.GetSceneObject().SetActive(false);
    // An invisible parent that keeps the two halves and the prize together, apart from the light
    // behind them.
    ui::Image& caps = Flat(b.GetSceneObject(), "layer_caps", color.WithAlpha(0.f), {110.f, 220.f});
    SceneObject& c = caps.GetSceneObject();
    // Each half is 150 high and shifted by 35, so together they span 220 units, from -110 to 110,
    // and overlap by 80 in the middle. The corner radius of 55 is half the width, which rounds the
    // ends fully.
    ui::Image& bottom = Flat(c, "Bottom", color, {110.f, 150.f});
    bottom.cornerRadius = 55.f;
    Rect(bottom).anchoredPosition = {0.f, -35.f};
    ui::Image& top = Flat(c, "Top", color, {110.f, 150.f});
    top.cornerRadius = 55.f;
    Rect(top).anchoredPosition = {0.f, 35.f};
    // The band is a child of the top half and lifts off with it. Its lower edge falls 75 below
    // that half's centre, exactly on the half's own lower edge.
    ui::Image& rim = Flat(top.GetSceneObject(), "Band", Color::Hex(0xf2f4f8), {110.f, 22.f}, ui::ImageShape::Rect);
    Rect(rim).anchoredPosition = {0.f, -64.f};
    ui::Image& shine = Flat(top.GetSceneObject(), "Shine", Color::White().WithAlpha(0.45f), {22.f, 90.f});
    Rect(shine).anchoredPosition = {-26.f, 14.f};
    // The prize, hidden until the top is off: it swells out of the open capsule.
    ui::Image& prize = Flat(c, "Prize", Color::Hex(0xfff3c4), {64.f, 64.f}, ui::ImageShape::Ellipse);
    Flat(prize.GetSceneObject(), "Core", Color::Hex(0xffd21a), {40.f, 40.f}, ui::ImageShape::Ellipse);
    // Scale 0 hides the prize without switching it off, so opening the capsule only has to raise
    // the scale.
    prize.GetSceneObject().GetTransform().SetLocalScale({0.f, 0.f, 1.f});
    return b.GetSceneObject();
}

// Builds the end screen: a shade with four texts, whose handles go to the HUD, and the two
// capsules to choose from. The canvas group lets the screen fade as a whole.
UIPanelFinal& BuildFinalPanel(SceneObject& canvas, UI& hud) {
    ui::Image& shade = ui::CreatePanel(canvas, "PanelFinal", Color::Hex(0x050a1a, 0.72f));
    SceneObject& o = shade.GetSceneObject();
    o.AddComponent<ui::CanvasGroup>();
    // The texts start below the kill counter's bar (16 to 112 units from the top), so the title never sits on it.
    ui::Text& title = Label(o, "EndTitleText", "", 54.f, kCyan, {680.f, 64.f});
    title.bold = true;
    // The upper three texts stack without overlapping: the title takes 122 to 186 units from the
    // top, the description 186 to 226 and the second title 228 to 274.
    Rect(title).SetAnchored({0.5f, 1.f}, {0.f, -122.f}, {680.f, 64.f}, {0.5f, 1.f});
    ui::Text& desc = Label(o, "EndDescriptionText", "", 28.f, Color::White(), {680.f, 40.f});
    Rect(desc).SetAnchored({0.5f, 1.f}, {0.f, -186.f}, {680.f, 40.f}, {0.5f, 1.f});
    ui::Text& title2 = Label(o, "EndTitle2Text", "", 38.f, Color::Hex(0xffd21a), {680.f, 46.f});
    title2.bold = true;
    Rect(title2).SetAnchored({0.5f, 1.f}, {0.f, -228.f}, {680.f, 46.f}, {0.5f, 1.f});
    ui::Text& desc2 = Label(o, "EndDescription2Text", "", 24.f, Color::Hex(0xc9d3e6), {680.f, 64.f});
    Rect(desc2).SetAnchored({0.5f, 0.f}, {0.f, 30.f}, {680.f, 64.f}, {0.5f, 0.f});
    hud.endTitleText = title.HandleAs<ui::Text>();
    hud.endTitle2Text = title2.HandleAs<ui::Text>();
    hud.endDescriptionText = desc.HandleAs<ui::Text>();
    hud.endDescription2Text = desc2.HandleAs<ui::Text>();
    auto& panel = o.AddComponent<UIPanelFinal>();
    // The capsules' listeners keep this handle, so a press after the panel is gone finds null and
    // skips it.
    const engine::Handle<UIPanelFinal> handle = panel.HandleAs<UIPanelFinal>();
    for (bool blue : {true, false}) {
        // BuildScene finds the capsules by the path UI/PanelFinal and these names; under another
        // name they would silently lose their own press sound.
        SceneObject& b = BuildCapsule(o, blue ? "btn_blue" : "btn_yellow",
                                      blue ? Color::Hex(0x3f8cff) : Color::Hex(0xffc21a), blue ? -170.f : 170.f);
        // The choice is stored before the result is processed, so the game can already read which
        // capsule was picked.
        b.GetComponent<ui::Button>()->onClick.AddListener([handle, blue] {
            if (UIPanelFinal* p = handle.Get())
                p->SetSelectedCapsula(blue);
            if (Game* g = Game::Instance())
                g->ProcessGameResult();
        });
    }
    return panel;
}

// Builds the two signs of a hit: red flashes along the screen edges and the panel that holds the
// cracks. The flashes are run by an animator with one flag per edge, l, r, u and d, and a hit
// trigger.
void BuildDamage(SceneObject& canvas, UI& hud) {
    SceneObject& flash = ui::CreateUIObject(canvas, "DamageFlash");
    flash.GetComponent<ui::RectTransform>()->Stretch();
    struct Edge {
        const char* name;
        const char* param;
        glm::vec2 anchorMin, anchorMax;
    };
    // Anchors are shares of the screen: the side strips take 12 percent of the width each, the
    // upper and lower ones 15 percent of the height.
    const Edge edges[] = {{"FlashLeft", "l", {0.f, 0.f}, {0.12f, 1.f}},
                          {"FlashRight", "r", {0.88f, 0.f}, {1.f, 1.f}},
                          {"FlashUp", "u", {0.f, 0.85f}, {1.f, 1.f}},
                          {"FlashDown", "d", {0.f, 0.f}, {1.f, 0.15f}}};
    std::vector<std::pair<std::string, engine::Handle<ui::Image>>> parts;
    for (const Edge& e : edges) {
        ui::Image& img = Flat(flash, e.name, Color::Hex(0xff1a1a, 0.f), {10.f, 10.f}, ui::ImageShape::Rect);
        auto& rt = Rect(img);
        rt.anchorMin = e.anchorMin;
        rt.anchorMax = e.anchorMax;
        // With no extra size the strip fills exactly the area between its anchors, whatever the
        // screen's size; the 10 by 10 given above no longer counts.
        rt.sizeDelta = {0.f, 0.f};
        parts.emplace_back(e.param, img.HandleAs<ui::Image>());
    }
    auto& animator = flash.AddComponent<engine::Animator>();
    const engine::Handle<engine::Animator> self = animator.HandleAs<engine::Animator>();
    // Lights only the edges whose flag is set and clears the others. The flags are read on each
    // call, so they have to be set by the time the hit trigger starts the flash.
    auto paint = [self, parts](float strength) {
        engine::Animator* a = self.Get();
        for (const auto& [param, h] : parts)
            if (ui::Image* img = h.Get())
                img->color = img->color.WithAlpha(a && a->GetBool(param) ? strength : 0.f);
    };
    animator.AddState({.name = "Idle", .length = 1.f, .loop = true, .apply = [paint](float) { paint(0.f); }});
    // The flash starts at alpha 0.55 and fades evenly to nothing in 0.45 seconds; halfway through
    // it stands at 0.275.
    animator.AddState({.name = "Flash", .length = 0.45f, .apply = [paint](float p) { paint(0.55f * (1.f - p)); }});
    animator.AddTransition({.from = "", .to = "Flash", .trigger = "hit"});
    // Returning to Idle keeps the edges painted clear until the next hit.
    animator.AddTransition({.from = "Flash", .to = "Idle", .atEnd = true});
    animator.SetDefaultState("Idle");
    flash.SetActive(false);

    SceneObject& overlay = ui::CreateUIObject(canvas, "PanelDamage");
    overlay.GetComponent<ui::RectTransform>()->Stretch();
    auto& damage = overlay.AddComponent<UIDamage>();
    // The crack template is handed over here, so the damage panel can make copies as it needs
    // them.
    damage.imageSource = MakeCrackTemplate();
    damage.fxDamage = animator.HandleAs<engine::Animator>();
    hud.panelDamage = damage.HandleAs<UIDamage>();
}

// Puts the UI component on the canvas and gives it handles to every part it drives. The damage
// layers are built first and the end screen after the counter, triggers and repair panel, so it is
// drawn over them.
void BuildHud(engine::Scene& scene, const View& view) {
    SceneObject& canvasObject = Base::MiniGames::BuildHudCanvas(scene);
    auto& hud = canvasObject.AddComponent<UI>();

    BuildDamage(canvasObject, hud);

    // The cross-hair: shots go through the centre of the screen.
    SceneObject& cross = ui::CreateUIObject(canvasObject, "Crosshair");
    // Four ticks around an open middle, so the ship in the sights stays visible.
    for (glm::vec2 at : {glm::vec2(-38.f, 0.f), glm::vec2(38.f, 0.f), glm::vec2(0.f, -38.f), glm::vec2(0.f, 38.f)}) {
        // Each tick is 30 long and centred 38 from the middle, so it runs from 23 to 53 units out
        // and leaves a gap 46 units across.
        ui::Image& tick = Flat(cross, "Tick", kCyan.WithAlpha(0.9f),
                               at.x != 0.f ? glm::vec2(30.f, 5.f) : glm::vec2(5.f, 30.f), ui::ImageShape::Rect);
        Rect(tick).anchoredPosition = at;
    }
    Flat(cross, "Dot", Color::Hex(0xff4d4d), {8.f, 8.f}, ui::ImageShape::Ellipse);

    const glm::vec2 topSize{300.f, 96.f};
    ui::Image& top = Flat(canvasObject, "PanelTop", kInk, topSize);
    top.cornerRadius = 24.f;
    // Starts kTopSlide above its resting place, which is 16 units below the top edge; the bar then
    // covers 16 to 112.
    Rect(top).SetAnchored({0.5f, 1.f}, {0.f, UI::kTopSlide - 16.f}, topSize, {0.5f, 1.f});
    ui::Image& icon =
        Flat(top.GetSceneObject(), "AlienIcon", Color::Hex(0x8fe36b), {70.f, 34.f}, ui::ImageShape::Ellipse);
    Rect(icon).anchoredPosition = {-90.f, 0.f};
    Flat(icon.GetSceneObject(), "Dome", Color::Hex(0x9ff0ff), {30.f, 30.f}, ui::ImageShape::Ellipse);
    // Shown only until the HUD writes the real count.
    ui::Text& count = Label(top.GetSceneObject(), "AliensCountText", "0/10", 50.f, Color::White(), {180.f, 80.f});
    count.bold = true;
    Rect(count).anchoredPosition = {40.f, 0.f};
    hud.aliensCountText = count.HandleAs<ui::Text>();
    hud.panelTop = top.GetSceneObject().GetHandle();

    hud.btnLeft = BuildTrigger(canvasObject, "BtnLeft", true).HandleAs<UIBtnShoot>();
    hud.btnRight = BuildTrigger(canvasObject, "BtnRight", false).HandleAs<UIBtnShoot>();
    hud.panelRepear = BuildRepairPanel(canvasObject, hud).HandleAs<UIPanelRepear>();
    hud.panelFinal = BuildFinalPanel(canvasObject, hud).HandleAs<UIPanelFinal>();
    hud.panelInfo = MakePanelInfoTemplate();
    // These effects hang under the camera, not the canvas, so the HUD can reach them only through
    // the view's handles.
    hud.fxRepearLeft = view.fxLeft;
    hud.fxRepearRight = view.fxRight;

    // Leaving the game asks first (the controller's exit window).
    Base::MiniGames::BuildExitButton<Game>(canvasObject, {1.f, 1.f});
}

} // namespace

// Builds the world in an order the parts rely on: templates are registered before the ObjectHub
// that loads them is added, and the view comes before the game and HUD that take its handles.
Game& BuildGameWorld(engine::Scene& scene) {
    RegisterAlienShipTemplates();
    DeviceCameraController& cameraPicture = BuildCameraBackground(scene);
    // The room dims to dusk behind the fight, so the gates' glow and the ships stand out against the picture.
    ui::Image& dusk = ui::CreatePanel(cameraPicture.GetSceneObject(), "Dusk", Color::Hex(0x0b1233, 0.62f));
    // The shade covers the whole picture, so it must not take touches.
    dusk.raycastTarget = false;
    const View view = BuildView(scene);
    SceneObject& gameObject = scene.CreateObject("Game");
    gameObject.AddComponent<engine::SphereCollider>(engine::SphereCollider::Def{.radius = kPlayerRadius});
    gameObject.AddComponent<GateSpawn>();
    // The hub lies under the spawner's object, so the spawner counts the pooled gates among its descendants.
    gameObject.CreateChild("ObjectHub").AddComponent<ObjectHub>();
    Game& game = gameObject.AddComponent<Game>();
    game.weapon = view.weapon;
    // The trigger and the game hold the same weapon, the one built under the camera.
    gameObject.AddComponent<SkyTrigger>().weapon = view.weapon;
    // Without a gyroscope sensor the aim assist locks on to the ships still flying.
    view.steering->assistTargets = [](std::vector<glm::vec3>& out) {
        // The hub is looked up on each call, so the list follows the ships in play; without a hub
        // or an alien pool nothing is added.
        const ObjectHub* hub = ObjectHub::GetInstance();
        if (engine::Expected(!hub))
            return;
        const auto pool = hub->resourses.find(ObjectHub::ObjectType::ALIEN);
        if (engine::Expected(pool == hub->resourses.end()))
            return;
        for (const auto& h : pool->second.Copies()) {
            const SceneObject* o = h.Get();
            // Pooled ships that are switched off, or that carry no Alien at the moment, are passed
            // over.
            const Alien* a = o && o->ActiveSelf() ? o->GetComponent<Alien>() : nullptr;
            // The same states in which Alien::Hit accepts a shot, so the assist does not hold on
            // to a ship that is teleporting or exploding.
            if (a && (a->state == Alien::State::MoveToPoint || a->state == Alien::State::Attack))
                out.push_back(o->GetTransform().Position());
        }
    };
    game.gyroControl = view.gyro;
    BuildHud(scene, view);
    return game;
}

} // namespace quasoid
