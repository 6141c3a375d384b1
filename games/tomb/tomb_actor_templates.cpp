// The templates that act: the two kinds of totem (their face slides open to the left or to the right), the
// explorer, the bonus coin, the light beam that marks a step, and the lightning that strikes on a wrong choice.
#include <cmath>

#include "engine/fx/particle_system.h"
#include "engine/physics/collider_3d.h"
#include "games/tomb/tomb_art.h"
#include "games/tomb/tomb_click_receiver.h"
#include "games/tomb/tomb_templates.h"

namespace Sapper {

using namespace Art;
using engine::ShapeKind;
using ObjectHandle = engine::Handle<engine::SceneObject>;
using R = ResHub::ResType;

namespace {

// The handle is looked up at call time, and a null result skips the turn. The euler angles are
// replaced whole, so `degrees` is an absolute angle about z and not a step added to the last one.
void Rotate(const ObjectHandle& h, float degrees) {
    if (auto* o = h.Get())
        o->GetTransform().SetLocalEulerAngles({0.f, 0.f, degrees});
}
// `at` replaces the local position and sets z to 0: callers pass the full offset from the parent,
// and repeated calls do not add up.
void Move(const ObjectHandle& h, glm::vec2 at) {
    if (auto* o = h.Get())
        o->GetTransform().SetLocalPosition({at, 0.f});
}
// Changes the opacity and keeps the colour, so a state can fade a part without knowing its hue.
void Alpha(const ShapeHandle& h, float a) {
    if (auto* s = h.Get())
        s->color.a = a;
}

// Root at the totem's foot; the collider that takes taps covers the whole idol. side: -1 opens to the left.
void BuildTotem(engine::SceneObject& root, float side) {
    // The two bases lie on either side of Layer::Hero (30). A totem's parts use order to order +
    // 7, so 20 to 27 on the left and 40 to 47 on the right: the explorer is drawn over the left
    // totem and under the right one. An offset of 10 would reach the next layer.
    const int order = side < 0.f ? Layer::TotemLeft : Layer::TotemRight;
    // Spans y from -0.4 to 4.2, just past the cap's top at 4.1. It sits on the root and not on the
    // "totem" child, so the tap area stays still while the art shakes.
    root.AddComponent<engine::BoxCollider>(
        engine::BoxCollider::Def{.center = {0.f, 1.9f, 0.f}, .size = {2.6f, 4.6f, 1.f}});
    // The receiver reports the object it sits on, so the click function is handed the root and not
    // the "totem" child that carries the animator.
    root.AddComponent<TombClickReceiver>();
    Shape(root, "Shadow", ShapeKind::Ellipse, {0.2f, -0.1f}, {3.f, 0.9f}, Color::Hex(0x000000, 0.3f), order);
    // The parts that shake on a wrong choice hang under this child; the shadow stays on the root
    // and keeps still.
    engine::SceneObject& totem = root.CreateChild("totem");
    Shape(totem, "Pedestal", ShapeKind::Rect, {0.f, 0.25f}, {2.4f, 0.5f}, Color::Hex(0x6e5a50), order + 1);
    Shape(totem, "Body", ShapeKind::RoundedRect, {0.f, 2.f}, {1.9f, 3.2f}, Color::Hex(0x9b7d5f), order + 1).radius =
        0.12f;
    Poly(totem, "Cap", {{-1.2f, 3.5f}, {1.2f, 3.5f}, {0.7f, 4.1f}, {-0.7f, 4.1f}}, Color::Hex(0xc9a24a), order + 2);
    Shape(totem, "Niche", ShapeKind::RoundedRect, {0.f, 2.f}, {1.3f, 2.3f}, Color::Hex(0x1e1418), order + 2).radius =
        0.2f;
    // Good and Evil fill the same niche at the same drawing orders, so at most one may be active
    // at a time; `pose` below sees to that.
    engine::SceneObject& good = totem.CreateChild("Good");
    Shape(good, "Glow", ShapeKind::Ellipse, {0.f, 2.f}, {1.3f, 2.1f}, Color::Hex(0xffd45a, 0.7f), order + 3);
    Poly(good, "Gem", {{0.f, 1.45f}, {0.45f, 2.f}, {0.f, 2.6f}, {-0.45f, 2.f}}, Color::Hex(0x4ff0a0), order + 4);
    Shape(good, "Shine", ShapeKind::Ellipse, {-0.12f, 2.15f}, {0.16f, 0.22f}, Color::Hex(0xffffff, 0.9f), order + 5);
    engine::SceneObject& evil = totem.CreateChild("Evil");
    Shape(evil, "Glow", ShapeKind::Ellipse, {0.f, 2.f}, {1.3f, 2.1f}, Color::Hex(0xff2a1a, 0.65f), order + 3);
    Shape(evil, "Skull", ShapeKind::Ellipse, {0.f, 2.15f}, {0.9f, 0.85f}, Color::Hex(0xeae0cf), order + 4);
    Shape(evil, "Jaw", ShapeKind::Rect, {0.f, 1.65f}, {0.5f, 0.3f}, Color::Hex(0xeae0cf), order + 4);
    for (float x : {-0.2f, 0.2f})
        Shape(evil, "Socket", ShapeKind::Ellipse, {x, 2.2f}, {0.24f, 0.28f}, Color::Hex(0x3a0a0a), order + 5);
    // The carved face that slides aside.
    engine::SceneObject& panel = totem.CreateChild("Panel");
    // At 1.5 by 2.5 and order + 6 the slab covers the 1.3 by 2.3 niche and its contents, which go
    // up to order + 5.
    Shape(panel, "Slab", ShapeKind::RoundedRect, {0.f, 2.f}, {1.5f, 2.5f}, Color::Hex(0xb4946f), order + 6).radius =
        0.1f;
    Shape(panel, "Brow", ShapeKind::Rect, {0.f, 2.75f}, {1.2f, 0.14f}, Color::Hex(0x6e5440), order + 7);
    std::vector<ShapeHandle> eyes;
    for (float x : {-0.35f, 0.35f}) {
        auto& eye =
            Shape(panel, "Eye", ShapeKind::Ellipse, {x, 2.45f}, {0.36f, 0.24f}, Color::Hex(0x5ee6ff), order + 7);
        eyes.push_back(eye.HandleAs<engine::ShapeRenderer>());
    }
    Shape(panel, "Nose", ShapeKind::Rect, {0.f, 2.05f}, {0.2f, 0.5f}, Color::Hex(0x8a6c52), order + 7);
    Shape(panel, "Mouth", ShapeKind::RoundedRect, {0.f, 1.45f}, {0.8f, 0.22f}, Color::Hex(0x4a3626), order + 7).radius =
        0.4f;
    // The side it opens to, marked by an arrow-like notch on the slab.
    Poly(panel, "Notch", {{side * 0.75f, 2.2f}, {side * 0.45f, 2.45f}, {side * 0.45f, 1.95f}}, Color::Hex(0xc9a24a),
         order + 7);

    // The states run after this function has returned, so they capture handles by value;
    // references to these locals would dangle.
    const ObjectHandle p = panel.GetHandle(), g = good.GetHandle(), e = evil.GetHandle(), body = totem.GetHandle();
    // `open` runs from 0 (shut) to 1 (slid 1.7 aside); `kind` 1 shows Good, 2 shows Evil and
    // anything else hides both. For side -1 at open 1 the slab covers x from -2.45 to -0.95, clear
    // of the niche's edge at -0.65.
    auto pose = [p, g, e, side](float open, int kind) {
        Move(p, {side * 1.7f * open, 0.f});
        if (auto* o = g.Get())
            o->SetActive(kind == 1);
        if (auto* o = e.Get())
            o->SetActive(kind == 2);
    };
    auto& animator = totem.AddComponent<engine::Animator>();
    // The sine makes one whole period per loop, so the eyes do not jump when it restarts; their
    // opacity swings between 0.1 and 1.
    animator.AddState(State("Closed", 2.4f, true, [pose, eyes](float t) {
        pose(0.f, 0);
        for (const auto& eye : eyes)
            Alpha(eye, 0.55f + 0.45f * std::sin(t * 6.2831853f));
    }));
    // Smooth clamps its input, so the face is fully open at t = 1 / 1.4, about 0.71, and holds
    // there for the rest of the state.
    animator.AddState(State("Go_totem_sfgood", 1.0f, false, [pose](float t) { pose(Smooth(t * 1.4f), 1); }));
    // Opens like the good state while the whole totem trembles by up to 0.08. The factor (1 - t)
    // brings the shake to zero at the end, so the totem comes to rest back at x = 0.
    animator.AddState(State("Go_totem_sfevel", 1.0f, false, [pose, body](float t) {
        pose(Smooth(t * 1.4f), 2);
        Move(body, {0.08f * std::sin(t * 60.f) * (1.f - t), 0.f});
    }));
    // The final pose of Go_totem_sfgood without the slide; progress is ignored, so it is right
    // from its first frame.
    animator.AddState(State("Go_totem_sfgood_static", 0.1f, false, [pose](float) { pose(1.f, 1); }));
}

// Root at the explorer's feet, facing up the corridor (to the right).
void BuildCharacter(engine::SceneObject& root) {
    // On the root rather than in Figure, so the shadow stays on the ground while the figure bobs
    // and hops.
    Shape(root, "Shadow", ShapeKind::Ellipse, {0.f, 0.f}, {1.3f, 0.4f}, Color::Hex(0x000000, 0.35f), Layer::Hero);
    engine::SceneObject& figure = root.CreateChild("Figure");
    // The child's origin is the hip, 0.85 above the ground, and the shapes hang below it, so
    // turning the child swings the leg about the hip and not about its own middle.
    auto leg = [&figure](const char* name, float x, Color c) -> engine::SceneObject& {
        engine::SceneObject& hip = figure.CreateChild(name);
        hip.GetTransform().SetLocalPosition({x, 0.85f, 0.f});
        Shape(hip, "Leg", ShapeKind::RoundedRect, {0.f, -0.4f}, {0.26f, 0.85f}, c, Layer::Hero + 1).radius = 0.4f;
        Shape(hip, "Boot", ShapeKind::RoundedRect, {0.08f, -0.8f}, {0.4f, 0.2f}, Color::Hex(0x3b2616), Layer::Hero + 1)
            .radius = 0.4f;
        return hip;
    };
    engine::SceneObject& back = leg("LegBack", -0.1f, Color::Hex(0x6b5433));
    Shape(figure, "Pack", ShapeKind::RoundedRect, {-0.42f, 1.35f}, {0.45f, 0.7f}, Color::Hex(0x5a3d22), Layer::Hero + 2)
        .radius = 0.25f;
    Shape(figure, "Body", ShapeKind::RoundedRect, {0.f, 1.3f}, {0.65f, 0.9f}, Color::Hex(0xc7a86a), Layer::Hero + 3)
        .radius = 0.3f;
    Shape(figure, "Belt", ShapeKind::Rect, {0.f, 0.95f}, {0.66f, 0.1f}, Color::Hex(0x4a3020), Layer::Hero + 4);
    Shape(figure, "Scarf", ShapeKind::Rect, {0.05f, 1.7f}, {0.6f, 0.14f}, Color::Hex(0xc0392b), Layer::Hero + 4);
    Shape(figure, "Head", ShapeKind::Ellipse, {0.05f, 2.05f}, {0.5f, 0.55f}, Color::Hex(0xf0c8a0), Layer::Hero + 4);
    Shape(figure, "Eye", ShapeKind::Ellipse, {0.2f, 2.08f}, {0.08f, 0.1f}, Color::Hex(0x2a1a10), Layer::Hero + 5);
    Shape(figure, "Brim", ShapeKind::Ellipse, {0.05f, 2.3f}, {0.95f, 0.16f}, Color::Hex(0x6b4a2a), Layer::Hero + 5);
    Shape(figure, "Crown", ShapeKind::RoundedRect, {0.02f, 2.45f}, {0.5f, 0.3f}, Color::Hex(0x7d5832), Layer::Hero + 5)
        .radius = 0.3f;
    engine::SceneObject& front = leg("LegFront", 0.1f, Color::Hex(0x7d6440));
    engine::SceneObject& shoulder = figure.CreateChild("Arm");
    // As with the legs, the origin is the joint: the sleeve and what hangs at its end turn about
    // the shoulder.
    shoulder.GetTransform().SetLocalPosition({0.05f, 1.6f, 0.f});
    Shape(shoulder, "Sleeve", ShapeKind::RoundedRect, {0.f, -0.3f}, {0.2f, 0.65f}, Color::Hex(0xb3935a),
          Layer::Hero + 6)
        .radius = 0.4f;
    Shape(shoulder, "Torch", ShapeKind::Ellipse, {0.05f, -0.68f}, {0.2f, 0.2f}, Color::Hex(0xf0c8a0), Layer::Hero + 6);

    const ObjectHandle f = figure.GetHandle(), lb = back.GetHandle(), lf = front.GetHandle(),
                       arm = shoulder.GetHandle();
    auto& animator = root.AddComponent<engine::Animator>();
    // Each of the two states sets all four parts, because nothing else resets them: the legs are
    // put back to 0 here in case a run stopped in mid-stride.
    animator.AddState(State("Char_static", 2.f, true, [f, lb, lf, arm](float t) {
        Move(f, {0.f, 0.03f * std::sin(t * 6.2831853f)});
        Rotate(lb, 0.f);
        Rotate(lf, 0.f);
        Rotate(arm, 4.f * std::sin(t * 6.2831853f));
    }));
    // Two strides a step, each ending in a little jump from plate to plate.
    animator.AddState(State("Char_run", 0.5f, true, [f, lb, lf, arm](float t) {
        // One period per loop, so the limbs are back at 0 when the loop restarts.
        const float swing = std::sin(t * 6.2831853f);
        // The absolute half sine gives one hop per loop: 0 at both ends and 0.38 at t = 0.5, when
        // the swing passes through 0 and the legs are together.
        Move(f, {0.f, 0.38f * std::abs(std::sin(t * 3.1415927f))});
        // The legs turn against each other: at t = 0.25 the back leg is at 30 degrees, the front
        // one at -30 and the arm at 35.
        Rotate(lb, 30.f * swing);
        Rotate(lf, -30.f * swing);
        Rotate(arm, 35.f * swing);
    }));
    // Must match the name of a state added above; the explorer idles by default.
    animator.SetDefaultState("Char_static");
}

void BuildCoin(engine::SceneObject& root) {
    // The three coin shapes share this child, so one position and one scale move and spin them
    // together.
    engine::SceneObject& coin = root.CreateChild("coin");
    auto& body = Shape(coin, "Face", ShapeKind::Ellipse, {0.f, 0.f}, {0.9f, 0.9f}, Color::Hex(0xffc83a), Layer::Coin);
    auto& rim = Shape(coin, "Rim", ShapeKind::Ring, {0.f, 0.f}, {0.9f, 0.9f}, Color::Hex(0xd9931a), Layer::Coin + 1);
    rim.radius = 0.12f;
    auto& star = Poly(coin, "Star",
                      {{0.f, 0.3f},
                       {0.08f, 0.08f},
                       {0.3f, 0.f},
                       {0.08f, -0.08f},
                       {0.f, -0.3f},
                       {-0.08f, -0.08f},
                       {-0.3f, 0.f},
                       {-0.08f, 0.08f}},
                      Color::Hex(0xfff2b0), Layer::Coin + 2);
    // A child of the root, so the ring neither rises nor spins with the coin; it stays at 1.2, the
    // height where the coin's climb begins.
    auto& burst = Shape(root, "Burst", ShapeKind::Ring, {0.f, 1.2f}, {0.4f, 0.4f}, Color::Hex(0xffe27a), Layer::Coin);
    burst.radius = 0.1f;
    const ObjectHandle c = coin.GetHandle();
    const std::vector<ShapeHandle> parts{body.HandleAs<engine::ShapeRenderer>(), rim.HandleAs<engine::ShapeRenderer>(),
                                         star.HandleAs<engine::ShapeRenderer>()};
    const ShapeHandle b = burst.HandleAs<engine::ShapeRenderer>();
    auto& animator = root.AddComponent<engine::Animator>();
    // Zero scale hides the coin's three shapes at once. The burst is not under the coin and needs
    // its own opacity set to 0.
    animator.AddState(State("Hidden", 0.1f, false, [c, b](float) {
        if (auto* o = c.Get())
            o->GetTransform().SetLocalScale(glm::vec3(0.f));
        Alpha(b, 0.f);
    }));
    // The coin climbs from 1.2 to 3.2. Every value is set from t alone, scale and opacity
    // included, so the state can follow Hidden or be played again.
    animator.AddState(State("Go_bonus_coin_get", 1.2f, false, [c, parts, b](float t) {
        if (auto* o = c.Get()) {
            o->GetTransform().SetLocalPosition({0.f, 1.2f + 2.f * Smooth(t), 0.f});
            // A flat coin seems to spin by narrowing in x: 9.424778 is three half turns, so it is
            // thinnest at t = 1/6, 1/2 and 5/6 and full width at both ends. The 0.15 keeps a thin
            // edge visible.
            o->GetTransform().SetLocalScale({0.15f + 0.85f * std::abs(std::cos(t * 9.424778f)), 1.f, 1.f});
        }
        // Opaque up to t = 0.7, then a straight fade: t = 0.85 gives 0.5 and t = 1 gives 0. The
        // std::max below catches a slightly negative result from rounding.
        const float fade = t < 0.7f ? 1.f : 1.f - (t - 0.7f) / 0.3f;
        for (const auto& h : parts)
            Alpha(h, std::max(fade, 0.f));
        if (auto* s = b.Get()) {
            // The ring grows from 0.4 to 2.8 while it fades out; at t = 0.5 it is 1.6 wide with
            // opacity 0.4.
            s->size = glm::vec2(0.4f + 2.4f * t);
            s->color.a = 0.8f * (1.f - t);
        }
    }));
}

// Root at the totem's foot; the beam falls from high above.
void BuildLight(engine::SceneObject& root) {
    auto& beam = Poly(root, "Beam", {{-1.6f, -0.3f}, {1.6f, -0.3f}, {0.7f, 13.f}, {-0.7f, 13.f}},
                      Color::Hex(0xfff3c4, 0.3f), Layer::Light);
    auto& core = Poly(root, "Core", {{-0.8f, -0.2f}, {0.8f, -0.2f}, {0.3f, 13.f}, {-0.3f, 13.f}},
                      Color::Hex(0xffffff, 0.22f), Layer::Light + 1);
    auto& pool =
        Shape(root, "Pool", ShapeKind::Ellipse, {0.f, 0.f}, {3.6f, 1.1f}, Color::Hex(0xfff0a8, 0.45f), Layer::Light);
    // Each part is paired with its full opacity. Keep these equal to the alphas in the colours
    // above, because `shine` overwrites those.
    const std::vector<std::pair<ShapeHandle, float>> parts{{beam.HandleAs<engine::ShapeRenderer>(), 0.3f},
                                                           {core.HandleAs<engine::ShapeRenderer>(), 0.22f},
                                                           {pool.HandleAs<engine::ShapeRenderer>(), 0.45f}};
    // `level` scales the parts together and keeps their ratio: level 0.5 gives the beam 0.15, the
    // core 0.11 and the pool 0.225.
    auto shine = [parts](float level) {
        for (const auto& [h, full] : parts)
            Alpha(h, full * level);
    };
    auto& animator = root.AddComponent<engine::Animator>();
    animator.AddState(State("Off", 0.1f, false, [shine](float) { shine(0.f); }));
    animator.AddState(State("God_light_start", 0.5f, false, [shine](float t) { shine(Smooth(t)); }));
    // The cosine starts at level 1, where God_light_start ends, so the hand-over shows no jump. It
    // sinks to 0.7 halfway and is back at 1 when the loop restarts.
    animator.AddState(
        State("God_light_loop", 1.6f, true, [shine](float t) { shine(0.85f + 0.15f * std::cos(t * 6.2831853f)); }));
    // Ends at level 0, the same look as Off, so no transition is needed after it.
    animator.AddState(State("God_light_end", 0.4f, false, [shine](float t) { shine(1.f - Smooth(t)); }));
    // Playing God_light_start is enough to get a lasting beam: once it has run to its end, the
    // loop takes over.
    animator.AddTransition({.from = "God_light_start", .to = "God_light_loop", .atEnd = true});
}

void BuildLightning(engine::SceneObject& root) {
    // Its colour starts with alpha 0, so no mark shows on the ground until Strike raises it.
    auto& scorch = Shape(root, "Scorch", ShapeKind::Ellipse, {0.f, 0.f}, {1.8f, 0.6f}, Color::Hex(0x120808, 0.f),
                         Layer::Lightning - 1);
    std::vector<glm::vec2> bolt;
    // Ten points fall from y = 12 to 0.75 in steps of 1.25 and switch sides each time: x is -0.25,
    // 0.35, -0.45, 0.25 and so on. The last is forced to x = 0 so that the bolt lands on the
    // root's axis.
    for (int i = 0; i <= 9; ++i) {
        const float zig = (i % 2 == 0 ? -1.f : 1.f) * (0.25f + 0.1f * static_cast<float>(i % 3));
        bolt.push_back({i == 9 ? 0.f : zig, 12.f - 1.25f * static_cast<float>(i)});
    }
    // Glow and bolt use the same points, so the wide soft strip lies exactly around the thin
    // bright one.
    auto& glow = Strip(root, "Glow", bolt, 0.55f, Color::Hex(0x8fd3ff, 0.5f), Layer::Lightning);
    auto& core = Strip(root, "Bolt", bolt, 0.16f, Color::Hex(0xffffff), Layer::Lightning + 1);
    auto& flash = Shape(root, "Flash", ShapeKind::Ellipse, {0.f, 0.8f}, {3.f, 3.f}, Color::Hex(0xe6f6ff, 0.8f),
                        Layer::Lightning + 1);
    auto& sparks = root.AddComponent<engine::ParticleSystem>();
    sparks.duration = 0.6f;
    // No steady stream: the sparks come from the one burst of 24 at time 0.
    sparks.rateOverTime = 0.f;
    sparks.bursts = {{.time = 0.f, .count = 24}};
    sparks.coneAngle = 180.f;
    sparks.startLifetime = {0.3f, 0.7f};
    sparks.startSpeed = {1.5f, 4.f};
    sparks.startSize = {0.08f, 0.2f};
    sparks.startColor = Color::Hex(0xbfe8ff);
    sparks.gravity = {0.f, -4.f, 0.f};
    sparks.sortingOrder = Layer::Lightning + 2;
    const ShapeHandle g = glow.HandleAs<engine::ShapeRenderer>(), c = core.HandleAs<engine::ShapeRenderer>(),
                      f = flash.HandleAs<engine::ShapeRenderer>(), s = scorch.HandleAs<engine::ShapeRenderer>();
    auto& animator = root.AddComponent<engine::Animator>();
    // `on` is 1 up to t = 0.12, 0.2 until t = 0.2, 1 again until 0.45, and then falls by 3 per
    // unit of t: at 0.6 it is 0.55, and from about 0.78 it is 0.
    animator.AddState(State("Strike", 1.0f, false, [g, c, f, s](float t) {
        // Two flickers, then the bolt fades and a scorch mark stays.
        const float on =
            (t < 0.12f || (t > 0.2f && t < 0.45f)) ? 1.f : (t >= 0.45f ? std::max(0.f, 1.f - (t - 0.45f) * 3.f) : 0.2f);
        Alpha(g, 0.5f * on);
        Alpha(c, on);
        // The flash has its own, faster fade and is gone at t = 0.4.
        Alpha(f, 0.8f * std::max(0.f, 1.f - t * 2.5f));
        // Reaches its full 0.6 at t = 1/3 and holds, since Smooth clamps; this is what leaves the
        // mark when the bolt is gone.
        Alpha(s, 0.6f * Smooth(t * 3.f));
    }));
}

} // namespace

namespace Templates {
// Runs once, from RegisterTemplates. The totems need a lambda to fix their side, which sets both
// the way the face slides and the drawing layer; the other builders already have the signature
// Register takes.
void RegisterActors() {
    Register(R::TOMB_L, [](engine::SceneObject& root) { BuildTotem(root, -1.f); });
    Register(R::TOMB_R, [](engine::SceneObject& root) { BuildTotem(root, 1.f); });
    Register(R::CHARACTER, BuildCharacter);
    Register(R::COIN, BuildCoin);
    Register(R::FX_LIGHT, BuildLight);
    Register(R::FX_CHAR_FIRE, BuildLightning);
}
} // namespace Templates

} // namespace Sapper
