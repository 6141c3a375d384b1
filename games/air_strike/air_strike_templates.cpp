/*
 * Describes the game's objects as templates: a function gives MakeTemplate a name and a lambda
 * that fills an object's root with components and children. The lambdas capture what they need by
 * value, because they run after the function has returned. Pictures come from the art functions,
 * and their sizes also set vehicle colliders and the position of base lights. The explosion
 * template has to be made before the rocket template, which takes it as an argument. Moving
 * effects are animator states that reach their renderers through handles.
 */
#include "games/air_strike/air_strike_templates.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/trail_renderer.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/drawn_parts.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "games/air_strike/aim.h"
#include "games/air_strike/air_strike_art.h"
#include "games/air_strike/enemy_base.h"
#include "games/air_strike/enemy_vehicle.h"
#include "games/air_strike/explosion.h"
#include "games/air_strike/health_bar.h"
#include "games/air_strike/rocket.h"
#include "minigame_framework/autodestructable.h"

namespace Exterminator {
namespace {

using engine::Color;

engine::SpriteRenderer& Picture(engine::SceneObject& parent, const char* name, const Art::Picture& art, int order) {
    return engine::ShowPicture(parent.CreateChild(name), art, order);
}

engine::ShapeRenderer& Shape(engine::SceneObject& parent, const char* name, engine::ShapeKind kind, glm::vec2 size,
                             Color color, int order) {
    return engine::ShowShape(parent.CreateChild(name), kind, size, color, order);
}

// Kinematic and without gravity, so bodies do not fall and move only as code tells them. Bases and
// vehicles are simulated from the start; a rocket begins with simulation off.
engine::Rigidbody2D::Def KinematicBody(bool simulated) {
    engine::Rigidbody2D::Def def;
    def.bodyType = engine::RigidbodyType2D::Kinematic;
    def.simulated = simulated;
    def.gravityScale = 0.f;
    return def;
}

/// UI graphics of the game never take touches: the touch surface under them must get every press.
engine::ui::Image& Mark(engine::ui::Image& image) {
    image.raycastTarget = false;
    return image;
}

/// Red warning lights that blink on a base once the fighter is over the target.
void AddBeacons(engine::SceneObject& base, float reach) {
    engine::SceneObject& effect = base.CreateChild("Effect");
    // The animation outlives this function, so it keeps handles instead of references; a halo that
    // is gone is then simply skipped.
    std::vector<engine::Handle<engine::ShapeRenderer>> halos;
    // Two beacons stand at opposite corners, upper left and lower right.
    for (glm::vec2 at : {glm::vec2(-reach, reach), glm::vec2(reach, -reach)}) {
        engine::SceneObject& beacon = effect.CreateChild("Beacon");
        beacon.GetTransform().SetLocalPosition({at, 0.f});
        auto& halo = Shape(beacon, "Halo", engine::ShapeKind::Ellipse, {0.5f, 0.5f}, Color::Hex(0xff3b30, 0.35f),
                           Layer::EnemyEffect);
        Shape(beacon, "Light", engine::ShapeKind::Ellipse, {0.14f, 0.14f}, Color::Hex(0xff5a4a), Layer::EnemyEffect);
        halos.push_back(halo.HandleAs<engine::ShapeRenderer>());
    }
    auto& animator = effect.AddComponent<engine::Animator>();
    // As p runs from 0 to 1 the halo grows from 0.2 to 0.7 and fades from 0.45 to nothing; halfway
    // it is 0.45 wide with an alpha of 0.225. These values replace the size and alpha given at
    // creation. The small light in the middle does not change.
    animator.AddState({.name = "Blink", .length = 0.9f, .loop = true, .apply = [halos](float p) {
                           for (const auto& h : halos) {
                               if (engine::ShapeRenderer* r = h.Get()) {
                                   r->color.a = 0.45f * (1.f - p);
                                   r->size = glm::vec2(0.2f + 0.5f * p);
                               }
                           }
                       }});
}

// The core is the full size of the solid box, while reach is a radius. Both callers keep the box
// inside the circle: for the big base the box's corner lies about 0.85 from the centre against a
// reach of 1.0, for the small one about 0.57 against 0.78.
engine::TemplatePtr BaseTemplate(const Art::Picture& art, glm::vec2 core, float reach) {
    return engine::MakeTemplate("EnemyBase", [art, core, reach](engine::SceneObject& root) {
        root.AddComponent<engine::Rigidbody2D>(KinematicBody(true));
        // The wide trigger takes near hits, the solid core direct ones; a base takes 20 from whichever a rocket
        // touches first.
        root.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2D::Def{.size = core});
        root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Def{.radius = reach, .isTrigger = true});
        // Static art that only scrolls: one rectangle for the window's painter instead of hundreds of triangles.
        Picture(root, "Sprite", art, Layer::Enemy).keepAsPicture = true;
        // Scales the lights' distance with the picture: 0.882 for the big base, 2.1 wide, and
        // 0.672 for the small one, 1.6 wide.
        AddBeacons(root, 0.42f * art.size.x);
        root.AddComponent<EnemyBase>();
    });
}

engine::TemplatePtr VehicleTemplate(const char* name, const Art::Picture& art, int health, int score, bool flippable) {
    return engine::MakeTemplate(name, [art, health, score, flippable](engine::SceneObject& root) {
        root.AddComponent<engine::Rigidbody2D>(KinematicBody(true));
        // The box is a tenth smaller than the picture in both directions, so a rocket that only
        // brushes the edge of the canvas misses.
        root.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2D::Def{.size = art.size * 0.9f});
        // Kept as a picture while it drives straight; a turn builds it again.
        Picture(root, "Sprite", art, Layer::Enemy).keepAsPicture = true;
        root.AddComponent<EnemyVehicle>(health, score, flippable);
    });
}

} // namespace

engine::TemplatePtr MakeExplosionTemplate() {
    return engine::MakeTemplate("Explosion", [](engine::SceneObject& root) {
        auto& crater =
            Shape(root, "Crater", engine::ShapeKind::Ellipse, {0.7f, 0.6f}, Color::Hex(0x2b2118, 0.45f), Layer::Crater);
        auto& flash =
            Shape(root, "Flash", engine::ShapeKind::Ellipse, {1.f, 1.f}, Color::Hex(0xfff1b8), Layer::Explosion + 1);
        auto& wave = Shape(root, "Shockwave", engine::ShapeKind::Ring, {1.f, 1.f}, Color::Hex(0xffffff, 0.7f),
                           Layer::Explosion + 1);
        wave.radius = 0.08f;
        // One burst of 26 particles at the start and no steady flow. They live 0.6 at most, so the
        // fire is out before the 0.8 that the system and the Blast state both last. Keep these
        // times in step.
        auto& fire = root.AddComponent<engine::ParticleSystem>();
        fire.duration = 0.8f;
        fire.looping = false;
        fire.rateOverTime = 0.f;
        fire.bursts = {{.time = 0.f, .count = 26}};
        fire.coneAngle = 180.f;
        fire.shapeRadius = 0.1f;
        fire.startLifetime = {0.25f, 0.6f};
        fire.startSpeed = {0.8f, 3.f};
        fire.startSize = {0.2f, 0.5f};
        fire.startColor = Color::Hex(0xffa726);
        fire.endColor = Color::Hex(0x5d4037, 0.f);
        fire.endSizeScale = 1.8f;
        fire.sortingOrder = Layer::Explosion;
        // The handles let the animation check that a shape still exists before changing it.
        const auto f = flash.HandleAs<engine::ShapeRenderer>();
        const auto w = wave.HandleAs<engine::ShapeRenderer>();
        const auto c = crater.HandleAs<engine::ShapeRenderer>();
        auto& animator = root.AddComponent<engine::Animator>();
        animator.AddState({.name = "Blast", .length = 0.8f, .loop = false, .apply = [f, w, c](float p) {
                               if (auto* r = f.Get()) {
                                   // The flash is over early: t reaches 1 at p 0.4, which is 0.32
                                   // into the blast. By then it has grown from 0.4 to 1.5 and
                                   // faded out.
                                   const float t = std::min(1.f, p * 2.5f);
                                   r->size = glm::vec2(0.4f + 1.1f * t);
                                   r->color.a = 1.f - t;
                               }
                               if (auto* r = w.Get()) {
                                   // The shockwave uses the whole length, growing from 0.3 to 2.5
                                   // while it fades.
                                   r->size = glm::vec2(0.3f + 2.2f * p);
                                   r->color.a = 0.7f * (1.f - p);
                               }
                               // The square keeps the crater dark for longer: halfway through it
                               // still has three quarters of its alpha, and it reaches zero at the
                               // end.
                               if (auto* r = c.Get())
                                   r->color.a = 0.45f * (1.f - p * p);
                           }});
        root.AddComponent<Explosion>();
    });
}

engine::TemplatePtr MakeRocketTemplate(engine::TemplatePtr explosion) {
    return engine::MakeTemplate("Rocket", [explosion](engine::SceneObject& root) {
        // With simulation off, the body takes no part in physics until it is switched on.
        root.AddComponent<engine::Rigidbody2D>(KinematicBody(false));
        root.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2D::Def{.radius = 0.14f});
        auto& trail = root.AddComponent<engine::TrailRenderer>();
        // The trail lasts 0.35, narrows to a point and fades to transparent, so it has no hard
        // end.
        trail.time = 0.35f;
        trail.startWidth = 0.12f;
        trail.endWidth = 0.f;
        trail.startColor = Color::Hex(0xf4f4f4, 0.8f);
        trail.endColor = Color::Hex(0x9e9e9e, 0.f);
        trail.sortingOrder = Layer::Trail;
        // Kept as a picture while it rides its holder or flies straight on.
        Picture(root, "Sprite", Art::Rocket(), Layer::Rocket).keepAsPicture = true;
        auto& rocket = root.AddComponent<Rocket>();
        // Rockets made from this template share the one explosion template.
        rocket.explosionTemplate = explosion;
    });
}

engine::TemplatePtr MakeAimTemplate() {
    return engine::MakeTemplate("Aim", [](engine::SceneObject& root) {
        root.AddComponent<engine::ui::RectTransform>().sizeDelta = {130.f, 130.f};
        // Back, fill and ring are created in drawing order, so the ring lies on top.
        Mark(engine::ui::CreateImage(root, "Back", Color::Hex(0xffffff, 0.16f), {130.f, 130.f},
                                     engine::ui::ImageShape::Ellipse));
        auto& fill = Mark(engine::ui::CreateImage(root, "Fill", Color::Hex(0xff3b30, 0.45f), {118.f, 118.f},
                                                  engine::ui::ImageShape::Ellipse));
        fill.type = engine::ui::ImageType::Filled;
        fill.fillMethod = engine::ui::FillMethod::Radial360;
        fill.fillOrigin = 2;
        // The disc starts empty and shows nothing until the amount is raised. At 118 across it
        // leaves 6 of the 130-wide backing visible all round.
        fill.fillAmount = 0.f;
        auto& ring = Mark(engine::ui::CreateImage(root, "Ring", Color::Hex(0xff3b30), {130.f, 130.f}));
        ring.sprite = Art::AimRing();
        root.AddComponent<Aim>();
    });
}

engine::TemplatePtr MakeHealthBarTemplate() {
    return engine::MakeTemplate("HealthBar", [](engine::SceneObject& root) {
        // The root is only an anchor point; the visible bar hangs 64 above it.
        root.AddComponent<engine::ui::RectTransform>().sizeDelta = {1.f, 1.f};
        auto& back = Mark(engine::ui::CreateImage(root, "Background", Color::Hex(0x1d2433, 0.85f), {104.f, 18.f},
                                                  engine::ui::ImageShape::RoundedRect));
        back.cornerRadius = 7.f;
        back.GetComponent<engine::ui::RectTransform>()->anchoredPosition = {0.f, 64.f};
        // The fill is a child of the background and so moves with it.
        auto& fill = Mark(engine::ui::CreateImage(back.GetSceneObject(), "Fill", Color::Hex(0x5ad15a), {98.f, 12.f},
                                                  engine::ui::ImageShape::RoundedRect));
        fill.cornerRadius = 5.f;
        fill.type = engine::ui::ImageType::Filled;
        fill.fillMethod = engine::ui::FillMethod::Horizontal;
        // Margins of 3 on each side of 104 by 18 give 98 by 12, the size passed above; change the
        // two together.
        fill.GetComponent<engine::ui::RectTransform>()->Stretch(3.f, 3.f, 3.f, 3.f);
        root.AddComponent<HealthBar>();
    });
}

engine::TemplatePtr MakeBigBaseTemplate() {
    return BaseTemplate(Art::BigBase(), {1.2f, 1.2f}, 1.0f);
}

engine::TemplatePtr MakeSmallBaseTemplate() {
    return BaseTemplate(Art::SmallBase(), {0.8f, 0.8f}, 0.78f);
}

// The entries are matched to the struct's fields by position, so their order must stay truck,
// radar, jeep, gun, btr, tank. The numbers are health, then score. The radar is the one vehicle
// that may not be flipped.
VehicleTemplates MakeVehicleTemplates() {
    return {
        VehicleTemplate("Truck", Art::Truck(), 40, 100, true), VehicleTemplate("Radar", Art::Radar(), 40, 150, false),
        VehicleTemplate("Jeep", Art::Jeep(), 40, 100, true),   VehicleTemplate("Gun", Art::Gun(), 80, 200, true),
        VehicleTemplate("Btr", Art::Btr(), 80, 250, true),     VehicleTemplate("Tank", Art::Tank(), 120, 300, true),
    };
}

std::vector<engine::TemplatePtr> MakeCloudTemplates() {
    std::vector<engine::TemplatePtr> out;
    for (int look = 0; look < 3; ++look) {
        // The loop variable is captured by value, so each template keeps its own look. The picture
        // is fetched when a cloud is made, which is cheap because the art is drawn once.
        out.push_back(engine::MakeTemplate("Cloud", [look](engine::SceneObject& root) {
            const Art::Picture art = Art::Cloud(look);
            // Unlike the bases and vehicles, a cloud carries its sprite on the root itself, with
            // no child object.
            auto& r = root.AddComponent<engine::SpriteRenderer>();
            r.sprite = art.sprite;
            r.size = art.size;
            r.sortingOrder = Layer::Clouds;
            r.keepAsPicture = true; // drifting and scrolling never change a cloud's picture
            root.AddComponent<Base::MiniGames::Autodestructable>();
        }));
    }
    return out;
}

} // namespace Exterminator
