/*
 * Builds the alien-gate game's objects in code and wraps each builder in a template.
 * RegisterAlienShipTemplates files the gate, the ship and six particle bursts under path names, by
 * which they are looked up later; the info panel and the crack are handed back to the caller
 * instead. Meshes are function statics, made on first use and shared by every copy. Child names
 * and animator state names are part of the contract, since other code finds the parts by them.
 */
#include "games/alien_gates/alien_gates_templates.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider_3d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "games/alien_gates/ui_panel_info.h"

namespace quasoid {
namespace {

using engine::Color;
using engine::Mesh;
using engine::SceneObject;

// Adds a renderer with a flat colour; the glowing parts pass a higher ambient, up to 1. Each mesh
// made here also has its triangles sorted with the frame, which the see-through portal, core and
// dome share with the solid parts.
engine::MeshRenderer& AddMesh(SceneObject& o, engine::MeshPtr mesh, Color color, float ambient = 0.55f) {
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.color = color;
    r.ambient = ambient;
    r.sortTrianglesWithFrame = true;
    return r;
}

// The ring lies in the gate's XZ plane: its up axis points at the player, so the player looks into it.
void BuildGate(SceneObject& root) {
    static const engine::MeshPtr segment = Mesh::Box({16.f, 10.f, 9.f});
    static const engine::MeshPtr portal = Mesh::Frustum(50.f, 50.f, 1.5f, 24);
    static const engine::MeshPtr inner = Mesh::Frustum(30.f, 30.f, 2.5f, 20);
    static const engine::MeshPtr stud = Mesh::Sphere(5.f, 6, 8);
    SceneObject& spin = root.CreateChild("Ring");
    for (int i = 0; i < 16; ++i) {
        // Sixteen segments at 22.5 degrees close the full circle.
        const float a = static_cast<float>(i) * 22.5f;
        SceneObject& s = spin.CreateChild("Segment");
        const float r = glm::radians(a);
        s.GetTransform().SetLocalPosition({58.f * std::cos(r), 0.f, 58.f * std::sin(r)});
        // Turns the segment's long x side along the ring: at angle 0 it sits at (58, 0, 0) and the
        // quarter turn lays it along z.
        s.GetTransform().SetLocalEulerAngles({0.f, -a + 90.f, 0.f});
        AddMesh(s, segment, i % 2 ? Color::Hex(0x3fd6ff) : Color::Hex(0x2a5fd1));
        // Segments 0, 4, 8 and 12 carry a light, a quarter turn apart. Being children of the
        // segments, the lights go round with the ring.
        if (i % 4 == 0) {
            SceneObject& light = s.CreateChild("Light");
            light.GetTransform().SetLocalPosition({0.f, -6.f, 0.f});
            AddMesh(light, stud, Color::Hex(0xfff27a), 1.f);
        }
    }
    AddMesh(root.CreateChild("Portal"), portal, Color::Hex(0x7a2fd6, 0.85f), 0.9f);
    SceneObject& core = root.CreateChild("Core");
    core.GetTransform().SetLocalPosition({0.f, -1.f, 0.f});
    AddMesh(core, inner, Color::Hex(0xc77dff, 0.9f), 1.f);
    // Reaches a little past the segments' centres at 58, so one sphere covers the portal and
    // nearly all of the ring.
    root.AddComponent<engine::SphereCollider>(engine::SphereCollider::Def{.radius = 62.f});
    auto& animator = root.AddComponent<engine::Animator>();
    // The states outlive this function, so they keep a handle to the ring and skip the turn once
    // it is gone.
    const engine::Handle<SceneObject> ring = spin.GetHandle();
    auto turn = [ring](float degrees) {
        if (SceneObject* r = ring.Get())
            r->GetTransform().SetLocalEulerAngles({0.f, degrees, 0.f});
    };
    // The states set absolute angles. Opening ends at 180 degrees, where Loop_rotate begins, and
    // that loop ends at 540, the same heading, so neither the change of state nor the loop's
    // restart makes the ring jump. The speeds are 45 degrees a second when opening, 60 in the loop
    // and 180 when closing.
    animator.AddState({.name = "open", .length = 4.f, .apply = [turn](float p) { turn(p * 180.f); }});
    animator.AddState(
        {.name = "Loop_rotate", .length = 6.f, .loop = true, .apply = [turn](float p) { turn(180.f + p * 360.f); }});
    animator.AddState({.name = "close", .length = 3.f, .apply = [turn](float p) { turn(p * 540.f); }});
}

// Makes a one-shot effect: the rate is zero, so all particles come from the single burst at time
// 0. The arguments are upper limits, with life and size drawn from 60 percent upwards and speed
// from 40. For fx_alien_create that means 0.48 to 0.8 seconds, sizes 18 to 30 and speeds 48 to
// 120.
engine::ParticleSystem& AddBurst(SceneObject& o, Color start, Color end, float speed, float size, int count,
                                 float life) {
    auto& p = o.AddComponent<engine::ParticleSystem>();
    // Nothing is emitted until Play is called on the new effect.
    p.playOnAwake = false;
    p.duration = 0.5f;
    p.rateOverTime = 0.f;
    p.bursts = {{0.f, count}};
    p.startLifetime = {life * 0.6f, life};
    p.startSpeed = {speed * 0.4f, speed};
    p.startSize = {size * 0.6f, size};
    p.startColor = start;
    p.endColor = end;
    // Particles shrink as they age: one that starts at size 30 ends at 9.
    p.endSizeScale = 0.3f;
    p.coneAngle = 180.f;
    p.sortingOrder = 1;
    return p;
}

// The name must stay as Alien::Start looks it up, or that gun is left without a handle and never
// fires.
void AddGun(SceneObject& ship, const char* name, float x) {
    SceneObject& gun = ship.CreateChild(name);
    gun.GetTransform().SetLocalPosition({x, -3.f, 8.f});
    auto& p = gun.AddComponent<engine::ParticleSystem>();
    p.playOnAwake = false;
    p.looping = true;
    p.duration = 3.f;
    // Two shots a second for as long as the loop plays. At speed 420 for 4 seconds a shot covers
    // 1680 units before any scaling.
    p.rateOverTime = 2.f;
    p.startLifetime = 4.f;
    p.startSpeed = 420.f;
    p.startSize = 14.f;
    p.startColor = Color::Hex(0xff4d4d);
    p.endColor = Color::Hex(0xffc04d, 0.6f);
    p.coneAngle = 2.f;
    p.collisionEnabled = true;
    // Shots already fired keep their own course when the ship moves or turns.
    p.worldSpace = true;
    p.sortingOrder = 1;
}

void BuildAlien(SceneObject& root) {
    // Ships leave their gates up to 1,800 units out: the model is drawn large enough to read as a saucer there,
    // some 70 pixels across in a 720-pixel-high view.
    constexpr float k = 2.4f;
    // The factor k goes into the meshes and into the offsets below alike, so the parts stay fitted
    // together if it changes. Alien::Start sets the object's scale on top of this.
    static const engine::MeshPtr hull = Mesh::Frustum(14.f * k, 5.f * k, 4.f * k, 16);
    static const engine::MeshPtr belly = Mesh::Frustum(6.f * k, 14.f * k, 3.f * k, 16);
    static const engine::MeshPtr dome = Mesh::Sphere(5.5f * k, 6, 12);
    static const engine::MeshPtr pod = Mesh::Box({3.f * k, 3.f * k, 7.f * k});
    SceneObject& top = root.CreateChild("Hull");
    top.GetTransform().SetLocalPosition({0.f, 1.5f * k, 0.f});
    AddMesh(top, hull, Color::Hex(0x8fe36b));
    SceneObject& bottom = root.CreateChild("Belly");
    bottom.GetTransform().SetLocalPosition({0.f, -2.f * k, 0.f});
    AddMesh(bottom, belly, Color::Hex(0x3c8f4a));
    SceneObject& cabin = root.CreateChild("Dome");
    cabin.GetTransform().SetLocalPosition({0.f, 4.f * k, 0.f});
    AddMesh(cabin, dome, Color::Hex(0x9ff0ff, 0.9f), 0.8f);
    for (float x : {-8.f * k, 8.f * k}) {
        SceneObject& p = root.CreateChild("Pod");
        p.GetTransform().SetLocalPosition({x, -2.f * k, 4.f * k});
        AddMesh(p, pod, Color::Hex(0xd94f4f));
    }
    // The guns share the pods' x offset, 19.2 units to either side, so the fire appears to come
    // from the pods.
    AddGun(root, "Particle_gun_l", -8.f * k);
    AddGun(root, "Particle_gun_r", 8.f * k);
    // A radius of 38.4 against 33.6 for the hull's widest part makes the ship slightly easier to
    // hit than it looks.
    root.AddComponent<engine::SphereCollider>(engine::SphereCollider::Def{.radius = 16.f * k});
}

// The builder captures its values by copy, because it can run long after this call has returned.
engine::TemplatePtr Effect(const char* name, Color start, Color end, float speed, float size, int count, float life) {
    return engine::MakeTemplate(name, [=](SceneObject& o) { AddBurst(o, start, end, speed, size, count, life); });
}

} // namespace

// The path strings are lookup keys, so a change here must be matched wherever the templates are
// loaded. The end colours of the six effects have alpha 0, so their particles fade out instead of
// vanishing at once.
void RegisterAlienShipTemplates() {
    using engine::Templates;
    Templates::Register("alien_ship/prefab/Gate_ship", engine::MakeTemplate("Gate_ship", BuildGate));
    Templates::Register("alien_ship/prefab/alien_spaceship", engine::MakeTemplate("Alien", BuildAlien));
    Templates::Register("alien_ship/prefab/fx_alien_create", Effect("fx_alien_create", Color::Hex(0xc77dff),
                                                                    Color::Hex(0x3fd6ff, 0.f), 120.f, 30.f, 24, 0.8f));
    Templates::Register("alien_ship/prefab/fx_gate_create", Effect("fx_gate_create", Color::Hex(0x9ff0ff),
                                                                   Color::Hex(0x7a2fd6, 0.f), 260.f, 60.f, 40, 1.2f));
    Templates::Register("alien_ship/prefab/fx_alien_destroy", Effect("fx_alien_destroy", Color::Hex(0xfff27a),
                                                                     Color::Hex(0xff4d1a, 0.f), 220.f, 50.f, 48, 1.f));
    Templates::Register("alien_ship/prefab/fx_alien_teleport", Effect("fx_alien_teleport", Color::Hex(0x3fd6ff),
                                                                      Color::Hex(0xffffff, 0.f), 80.f, 30.f, 30, 0.7f));
    Templates::Register("alien_ship/prefab/fx_alien_hit",
                        Effect("fx_alien_hit", Color::Hex(0xffffff), Color::Hex(0xffa31a, 0.f), 90.f, 18.f, 14, 0.4f));
    Templates::Register("alien_ship/prefab/fx_gate_shield", Effect("fx_gate_shield", Color::Hex(0x3fd6ff, 0.9f),
                                                                   Color::Hex(0x2a5fd1, 0.f), 60.f, 40.f, 20, 0.5f));
}

// The panel is 480 units wide and pivots on its left edge, so at -500 it ends 20 units short of
// the screen; after the slide it stands 20 units in.
engine::TemplatePtr MakePanelInfoTemplate() {
    return engine::MakeTemplate("PanelInfo", [](SceneObject& o) {
        auto& rt = o.AddComponent<engine::ui::RectTransform>();
        // Off the left edge; the panel slides 520 units to the right into view.
        rt.SetAnchored({0.f, 0.5f}, {-500.f, 120.f}, {480.f, 110.f}, {0.f, 0.5f});
        // Lets the background, stripe and texts be faded together through one alpha.
        o.AddComponent<engine::ui::CanvasGroup>();
        auto& bg = o.AddComponent<engine::ui::Image>();
        bg.color = Color::Hex(0x101a33, 0.9f);
        bg.shape = engine::ui::ImageShape::RoundedRect;
        bg.cornerRadius = 16.f;
        // Like the other graphics of this panel it ignores touches, so the panel does not block
        // controls beneath it.
        bg.raycastTarget = false;
        engine::ui::Image& stripe = engine::ui::CreateImage(o, "Stripe", Color::Hex(0x3fd6ff), {8.f, 90.f});
        stripe.GetComponent<engine::ui::RectTransform>()->SetAnchored({0.f, 0.5f}, {12.f, 0.f}, {8.f, 90.f},
                                                                      {0.f, 0.5f});
        stripe.raycastTarget = false;
        engine::ui::Text& caption =
            engine::ui::CreateText(o, "text_caption", "", 22.f, engine::TextAnchor::UpperLeft, {440.f, 30.f});
        caption.GetComponent<engine::ui::RectTransform>()->SetAnchored({0.f, 1.f}, {30.f, -10.f}, {440.f, 30.f},
                                                                       {0.f, 1.f});
        caption.color = Color::Hex(0x3fd6ff);
        caption.raycastTarget = false;
        engine::ui::Text& msg =
            engine::ui::CreateText(o, "text_msg", "", 26.f, engine::TextAnchor::MiddleLeft, {440.f, 64.f});
        msg.GetComponent<engine::ui::RectTransform>()->SetAnchored({0.f, 0.f}, {30.f, 8.f}, {440.f, 64.f}, {0.f, 0.f});
        msg.color = Color::White();
        // Wrapping together with best fit keeps a long message inside its 440 by 64 box by
        // breaking lines and shrinking the letters.
        msg.wrap = true;
        msg.bestFit = true;
        msg.raycastTarget = false;
        // Added last, when the texts it shares the panel with already exist.
        o.AddComponent<UIPanelInfo>();
    });
}

// One long thin line with three thinner branches. None of the pieces takes touches, so cracks
// lying over the HUD leave the buttons usable.
engine::TemplatePtr MakeCrackTemplate() {
    return engine::MakeTemplate("Crack", [](SceneObject& o) {
        auto& rt = o.AddComponent<engine::ui::RectTransform>();
        rt.sizeDelta = {160.f, 5.f};
        auto& img = o.AddComponent<engine::ui::Image>();
        img.color = Color::Hex(0xe8f4ff, 0.75f);
        img.raycastTarget = false;
        for (float angle : {35.f, -50.f, 110.f}) {
            engine::ui::Image& branch = engine::ui::CreateImage(o, "Branch", Color::Hex(0xe8f4ff, 0.6f), {90.f, 3.f});
            branch.raycastTarget = false;
            auto* brt = branch.GetComponent<engine::ui::RectTransform>();
            // The pivot is the branch's left end, so the rotation swings it around the point where
            // it leaves the main line.
            brt->pivot = {0.f, 0.5f};
            // The branches at 35 and 110 degrees start 30 units right of the middle, the one at
            // -50 starts 40 units left of it.
            brt->anchoredPosition = {angle > 0.f ? 30.f : -40.f, 0.f};
            branch.GetSceneObject().GetTransform().SetLocalEulerAngles({0.f, 0.f, angle});
        }
    });
}

} // namespace quasoid
