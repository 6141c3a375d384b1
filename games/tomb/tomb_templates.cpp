// The corridor's templates: stone blocks with the lava chasm, the walkway, the back wall, the pressure plates, the
// door with the prize behind it, the torches and the dust.
#include "games/tomb/tomb_templates.h"

#include <cmath>

#include "engine/fx/particle_system.h"
#include "engine/scene/template.h"
#include "games/tomb/fx_lava_delayer.h"
#include "games/tomb/res_hub.h"
#include "games/tomb/tomb_art.h"

namespace Sapper {

using namespace Art;
using engine::ShapeKind;
using engine::TemplatePtr;
using R = ResHub::ResType;

namespace {

constexpr float kHalfBlock = 7.5f;

// Block origin: 2.2 below the walking line.
void BuildBack(engine::SceneObject& root) {
    // Reaches 0.05 past each end, so blocks set 15 apart overlap by 0.1 and no gap shows at the
    // seam.
    const float l = -kHalfBlock - 0.05f, r = kHalfBlock + 0.05f;
    Poly(root, "Stone", Band(l, r, -18.f, 24.f), Color::Hex(0x2b2230), Layer::Back);
    // The chasm under the walkway, and the lava deep down in it.
    Poly(root, "Chasm", Band(l, r, -18.f, -1.f), Color::Hex(0x180f14), Layer::Back + 1);
    // The animator below sits on this child together with the shapes it moves, so the lava is one
    // unit apart from the still stone.
    engine::SceneObject& lava = root.CreateChild("lava");
    // Wider than the river on both sides (-11.8 to -6.4 against -11 to -8), so its faint orange
    // shows as a rim of light along the banks.
    Poly(lava, "Glow", Band(l, r, -11.8f, -6.4f), Color::Hex(0xff5a1f, 0.35f), Layer::Lava);
    Poly(lava, "River", Band(l, r, -11.f, -8.f), Color::Hex(0xe8420e), Layer::Lava);
    auto& crest = Poly(lava, "Crest", Band(l, r, -8.5f, -8.f), Color::Hex(0xffb02e), Layer::Lava + 1);
    std::vector<ShapeHandle> bubbles;
    // Bubbles sit at x = -6, -2, 2 and 6. The term 0.5 * x follows the corridor's climb and -9
    // keeps them inside the river's band of -11 to -8.
    for (int i = 0; i < 4; ++i) {
        const float x = -6.f + 4.f * static_cast<float>(i);
        auto& b = Shape(lava, "Bubble", ShapeKind::Ellipse, {x, 0.5f * x - 9.f}, {0.5f, 0.3f}, Color::Hex(0xffd34d),
                        Layer::Lava + 1);
        bubbles.push_back(b.HandleAs<engine::ShapeRenderer>());
    }
    const ShapeHandle crestHandle = crest.HandleAs<engine::ShapeRenderer>();
    auto& animator = lava.AddComponent<engine::Animator>();
    // Captures handles by value, since the state runs long after the builder's locals are gone; a
    // null handle skips that shape.
    animator.AddState(State("Bubble", 2.4f, true, [bubbles, crestHandle](float p) {
        for (size_t i = 0; i < bubbles.size(); ++i) {
            if (auto* b = bubbles[i].Get()) {
                // Each bubble runs 0.27 of a cycle ahead of the one before, and fmod wraps the
                // sum: for i = 3 and p = 0.5, 1.31 becomes 0.31. Because the wrap is at 1, the
                // loop's restart causes no extra jump.
                const float phase = std::fmod(p + 0.27f * static_cast<float>(i), 1.f);
                // A bubble swells from 0.2 to 0.8 wide while it fades to nothing, so it has
                // vanished by the time its phase wraps and it starts small again.
                b->size = glm::vec2(0.2f + 0.6f * phase, 0.12f + 0.3f * phase);
                b->color.a = 1.f - phase;
            }
        }
        if (auto* c = crestHandle.Get())
            c->color.a = 0.65f + 0.35f * std::sin(p * 6.2831853f);
    }));
    lava.AddComponent<FxLavaDelayer>();
    // Carved blocks far below the walkway catch the lava's light.
    for (float x : {-5.f, 1.f, 5.5f})
        Poly(root, "Ruin", Band(x - 1.2f, x + 1.2f, -5.2f, -4.2f), Color::Hex(0x3a2431), Layer::Back + 1);
}

// Floor origin: 0.375 below the walking line. The walkway is 7.3 high; the totems stand at its two edges.
void BuildFloor(engine::SceneObject& root) {
    // As in BuildBack, a small overlap with the neighbouring blocks hides the seam.
    const float l = -kHalfBlock - 0.02f, r = kHalfBlock + 0.02f;
    Poly(root, "Face", Band(l, r, -4.7f, -3.3f), Color::Hex(0x3d2f3a), Layer::Floor);
    // Lies over the top 0.15 of the face and marks the walkway's front edge, where Walk begins at
    // -3.3.
    Poly(root, "FaceEdge", Band(l, r, -3.45f, -3.3f), Color::Hex(0x9c7f6a), Layer::Floor + 1);
    Poly(root, "Walk", Band(l, r, -3.3f, 3.95f), Color::Hex(0x8a6f5c), Layer::Floor);
    Poly(root, "Runner", Band(l, r, -0.6f, 1.35f), Color::Hex(0x7a5f4e), Layer::Floor + 1);
    // Slab joints across the walkway every half step, so that blocks tile seamlessly.
    for (int i = 0; i < 5; ++i) {
        // Joints start at x = -7.5, -4.5, -1.5, 1.5 and 4.5. There is none at 7.5, because that is
        // where the next block draws its first.
        const float x0 = -kHalfBlock + 3.f * static_cast<float>(i);
        const float b = -3.3f, t = 3.95f;
        // Makes the joint square to the corridor. With a height of 7.25, s is 2.9: the line goes
        // 2.9 to the left and 7.25 - 1.45 = 5.8 up, a slope of -2 against the walkway's 1/2. A
        // change of `b` or `t` keeps the right angle.
        const float s = (t - b) / 2.5f;
        Strip(root, "Joint", {{x0, 0.5f * x0 + b}, {x0 - s, 0.5f * (x0 - s) + t}}, 0.07f, Color::Hex(0x5e4a3f),
              Layer::Floor + 2);
    }
    Strip(root, "Crack", {{-2.f, -2.f}, {-1.3f, -1.5f}, {-1.5f, -1.f}, {-0.7f, -0.6f}}, 0.05f, Color::Hex(0x5e4a3f),
          Layer::Floor + 2);
    Strip(root, "Crack", {{4.2f, 3.9f}, {4.8f, 4.1f}, {4.6f, 4.6f}}, 0.05f, Color::Hex(0x5e4a3f), Layer::Floor + 2);
}

// Wall origin: 8.6 above the walking line; its foot meets the walkway's upper edge.
void BuildWall(engine::SceneObject& root) {
    const float l = -kHalfBlock - 0.02f, r = kHalfBlock + 0.02f;
    Poly(root, "Face", Band(l, r, -5.f, 4.f), Color::Hex(0x4b3a4f), Layer::Wall);
    // Six mortar lines, 1.4 apart, from -4.1 to 2.9. They stay inside the face (-5 to 4) and start
    // above the ledge, whose top is at -4.35.
    for (int row = 0; row < 6; ++row) {
        const float b = -4.1f + 1.4f * static_cast<float>(row);
        Strip(root, "Course", {{l, 0.5f * l + b}, {r, 0.5f * r + b}}, 0.08f, Color::Hex(0x35283a), Layer::Wall + 1);
    }
    Poly(root, "Ledge", Band(l, r, -5.f, -4.35f), Color::Hex(0x6e5a6a), Layer::Wall + 1);
    // The pillars are 7.5 apart, half a block, so the spacing carries on across the seam: the next
    // block's first one falls at -6 + 15 = 9.
    for (float x : {-6.f, 1.5f}) {
        Poly(root, "Pillar",
             {{x - 0.7f, 0.5f * x - 4.9f},
              {x + 0.7f, 0.5f * x - 4.55f},
              {x + 0.7f, 0.5f * x + 3.5f},
              {x - 0.7f, 0.5f * x + 3.2f}},
             Color::Hex(0x5d4a60), Layer::Wall + 2);
        Shape(root, "Carving", ShapeKind::Ellipse, {x, 0.5f * x - 0.6f}, {0.7f, 0.9f}, Color::Hex(0xc9a24a, 0.8f),
              Layer::Wall + 3);
        Shape(root, "CarvingEye", ShapeKind::Ellipse, {x, 0.5f * x - 0.6f}, {0.28f, 0.28f}, Color::Hex(0x35283a),
              Layer::Wall + 3);
    }
    // The columns of glyphs stand in the gaps between the pillars.
    for (float x : {-3.6f, 4.5f}) {
        // Three marks climb by 0.8 and drift right by 0.2, with an ellipse between two bars. For x
        // = 4.5 they are at (4.5, -0.75), (4.7, 0.05) and (4.9, 0.85).
        for (int k = 0; k < 3; ++k) {
            const float y = 0.5f * x - 3.f + 0.8f * static_cast<float>(k);
            Shape(root, "Glyph", k == 1 ? ShapeKind::Ellipse : ShapeKind::Rect, {x + 0.2f * static_cast<float>(k), y},
                  {0.45f, 0.22f}, Color::Hex(0xb8903f, 0.7f), Layer::Wall + 3);
        }
    }
}

// The plate in the walkway at a step's spot: up until the hero steps on it, then it sinks and its rune lights.
void BuildTrap(engine::SceneObject& root) {
    // The dark slot belongs to the root and stays put; it shows around the plate as the plate
    // sinks.
    Poly(root, "Slot", {{-1.5f, -0.55f}, {0.3f, -1.05f}, {1.5f, 0.35f}, {-0.3f, 0.85f}}, Color::Hex(0x2a1f22),
         Layer::Trap);
    // Holds the parts that move, the top and the rune, so a single offset lowers both.
    engine::SceneObject& plate = root.CreateChild("Plate");
    Poly(plate, "Top", {{-1.35f, -0.35f}, {0.3f, -0.8f}, {1.35f, 0.45f}, {-0.3f, 0.9f}}, Color::Hex(0xa88a6c),
         Layer::Trap + 1);
    auto& rune =
        Shape(plate, "Rune", ShapeKind::Ring, {0.f, 0.05f}, {0.8f, 0.5f}, Color::Hex(0x6f5a48), Layer::Trap + 2);
    rune.radius = 0.18f;
    engine::SceneObject& dust = root.CreateChild("trap_dust_up1");
    auto& fx = dust.AddComponent<engine::ParticleSystem>();
    // The dust does not start with the object; it has to be played when the plate goes down. With
    // no looping and a rate of 0, one play gives one puff of 16.
    fx.playOnAwake = false;
    fx.looping = false;
    fx.duration = 0.6f;
    fx.rateOverTime = 0.f;
    fx.bursts = {{.time = 0.f, .count = 16}};
    fx.coneAngle = 180.f;
    fx.shapeRadius = 1.1f;
    fx.startLifetime = {0.4f, 0.9f};
    fx.startSpeed = {0.4f, 1.4f};
    fx.startSize = {0.18f, 0.4f};
    fx.startColor = Color::Hex(0xd9c3a0, 0.8f);
    fx.endSizeScale = 2.f;
    // A positive y makes the dust drift upwards as it grows to twice its size.
    fx.gravity = {0.f, 0.6f, 0.f};
    fx.sortingOrder = Layer::Trap + 3;

    const engine::Handle<engine::SceneObject> p = plate.GetHandle();
    const ShapeHandle r = rune.HandleAs<engine::ShapeRenderer>();
    // `down` goes from 0 (raised, rune dull) to 1 (0.22 lower, rune bright). Position and colour
    // come from the same number, so they cannot drift apart: 0.5 gives -0.11 and a colour halfway
    // between.
    auto pose = [p, r](float down) {
        if (auto* o = p.Get())
            o->GetTransform().SetLocalPosition({0.f, -0.22f * down, 0.f});
        if (auto* s = r.Get())
            s->color = Color::Lerp(Color::Hex(0x6f5a48), Color::Hex(0x5ee6ff), down);
    };
    auto& animator = root.AddComponent<engine::Animator>();
    // Up and Go_trap_down_static hold the two end poses without movement. The moving states end
    // exactly on them: Go_trap_down at 1 and Go_trap_up at 0.
    animator.AddState(State("Up", 0.1f, false, [pose](float) { pose(0.f); }));
    animator.AddState(State("Go_trap_down", 0.5f, false, [pose](float t) { pose(Smooth(t)); }));
    animator.AddState(State("Go_trap_up", 0.5f, false, [pose](float t) { pose(1.f - Smooth(t)); }));
    animator.AddState(State("Go_trap_down_static", 0.1f, false, [pose](float) { pose(1.f); }));
}

void BuildFire(engine::SceneObject& root) {
    Shape(root, "Bracket", ShapeKind::Rect, {0.f, -0.35f}, {0.18f, 0.7f}, Color::Hex(0x2a2024), Layer::WallFire);
    Shape(root, "Bowl", ShapeKind::Pie, {0.f, 0.f}, {0.8f, 0.6f}, Color::Hex(0x5a4a3a), Layer::WallFire).startDeg =
        180.f;
    auto& halo = Shape(root, "Halo", ShapeKind::Ellipse, {0.f, 0.5f}, {2.4f, 2.4f}, Color::Hex(0xffa23a, 0.18f),
                       Layer::WallFire);
    auto& outer =
        Shape(root, "Flame", ShapeKind::Ellipse, {0.f, 0.45f}, {0.6f, 0.9f}, Color::Hex(0xff7a1a), Layer::WallFire + 1);
    auto& inner =
        Shape(root, "Core", ShapeKind::Ellipse, {0.f, 0.35f}, {0.3f, 0.5f}, Color::Hex(0xffe27a), Layer::WallFire + 2);
    auto& sparks = root.AddComponent<engine::ParticleSystem>();
    sparks.looping = true;
    sparks.duration = 1.f;
    sparks.rateOverTime = 7.f;
    sparks.coneAngle = 20.f;
    sparks.startLifetime = {0.5f, 1.1f};
    // The sparks are born almost at rest; the upward gravity below does the lifting.
    sparks.startSpeed = {0.f, 0.1f};
    sparks.gravity = {0.f, 1.6f, 0.f};
    sparks.shapeRadius = 0.2f;
    sparks.startSize = {0.06f, 0.14f};
    sparks.startColor = Color::Hex(0xffc04a);
    sparks.sortingOrder = Layer::WallFire + 2;
    const ShapeHandle h = halo.HandleAs<engine::ShapeRenderer>(), o = outer.HandleAs<engine::ShapeRenderer>(),
                      c = inner.HandleAs<engine::ShapeRenderer>();
    auto& animator = root.AddComponent<engine::Animator>();
    // `w` makes one whole wave per loop and `v` two, so both meet their start again and the
    // flicker has no visible seam.
    animator.AddState(State("Flicker", 0.7f, true, [h, o, c](float p) {
        const float w = std::sin(p * 6.2831853f), v = std::sin(p * 12.566371f + 1.f);
        // The outer flame takes its width from `v` and its height from `w`, and the inner one does
        // the reverse, so the two do not pulse in step.
        if (auto* s = o.Get())
            s->size = {0.6f + 0.08f * v, 0.9f + 0.15f * w};
        if (auto* s = c.Get())
            s->size = {0.3f + 0.05f * w, 0.5f + 0.08f * v};
        // The halo follows the outer flame's height, with an opacity between 0.11 and 0.21.
        if (auto* s = h.Get())
            s->color.a = 0.16f + 0.05f * w;
    }));
}

void BuildDust(engine::SceneObject& root) {
    auto& fx = root.AddComponent<engine::ParticleSystem>();
    fx.looping = true;
    fx.duration = 4.f;
    fx.rateOverTime = 5.f;
    fx.coneAngle = 180.f;
    // Close to the half block of 7.5, so the motes spread over about the width of one block.
    fx.shapeRadius = 7.f;
    fx.startLifetime = {3.f, 6.f};
    fx.startSpeed = {0.05f, 0.3f};
    fx.startSize = {0.06f, 0.14f};
    fx.startColor = Color::Hex(0xffe6b8, 0.55f);
    fx.gravity = {0.f, 0.05f, 0.f};
    // Order 9 puts the dust over the wall's stonework but behind the plates, the door, the totems
    // and the explorer.
    fx.sortingOrder = Layer::Dust;
}

// The gate at the corridor's end: closed; on a win its doors part on the treasure, on a loss its eye burns red.
void BuildDoor(engine::SceneObject& root) {
    // The door's parts use orders 12 to 19, which keeps the whole gate below Layer::TotemLeft
    // (20).
    Poly(root, "Steps", {{-3.4f, -2.9f}, {3.4f, -2.9f}, {3.f, -2.2f}, {-3.f, -2.2f}}, Color::Hex(0x7a6354),
         Layer::Door);
    Shape(root, "Frame", ShapeKind::Rect, {0.f, 1.2f}, {5.6f, 6.8f}, Color::Hex(0x5f4c5c), Layer::Door);
    Shape(root, "Lintel", ShapeKind::Rect, {0.f, 4.5f}, {6.6f, 1.f}, Color::Hex(0x806779), Layer::Door + 1);
    Poly(root, "Crown", {{-2.4f, 5.f}, {2.4f, 5.f}, {0.f, 6.3f}}, Color::Hex(0xc9a24a), Layer::Door + 1);
    // The dark opening is 3.8 wide, exactly the two leaves of 1.9 side by side. Its handle is kept
    // because the win state warms its colour.
    auto& inside =
        Shape(root, "Inside", ShapeKind::Rect, {0.f, 0.8f}, {3.8f, 5.8f}, Color::Hex(0x140c10), Layer::Door + 1);
    // A separate child, so that `open` can scale the treasure about its own origin. Its orders end
    // at Door + 4, below the leaves at Door + 5, which hide it while the gate is shut.
    engine::SceneObject& prize = root.CreateChild("Prize");
    prize.GetTransform().SetLocalPosition({0.f, -0.9f, 0.f});
    Shape(prize, "Glow", ShapeKind::Ellipse, {0.f, 0.8f}, {4.f, 3.6f}, Color::Hex(0xffd45a, 0.45f), Layer::Door + 2);
    Shape(prize, "Chest", ShapeKind::RoundedRect, {0.f, 0.f}, {2.2f, 1.3f}, Color::Hex(0x8a4b22), Layer::Door + 3)
        .radius = 0.15f;
    Shape(prize, "Lid", ShapeKind::Pie, {0.f, 0.6f}, {2.2f, 1.2f}, Color::Hex(0xa35d2c), Layer::Door + 3).sweepDeg =
        180.f;
    Shape(prize, "Band", ShapeKind::Rect, {0.f, 0.2f}, {2.3f, 0.2f}, Color::Hex(0xf2c14e), Layer::Door + 4);
    for (float x : {-0.6f, 0.f, 0.6f})
        Shape(prize, "Gold", ShapeKind::Ellipse, {x, x == 0.f ? 1.25f : 1.15f}, {0.55f, 0.4f}, Color::Hex(0xffd23f),
              Layer::Door + 4);
    engine::SceneObject& leftLeaf = root.CreateChild("LeafLeft");
    engine::SceneObject& rightLeaf = root.CreateChild("LeafRight");
    // One loop builds both leaves as mirror images; comparing the pointer tells which side this
    // one is on.
    for (auto* leaf : {&leftLeaf, &rightLeaf}) {
        const float side = leaf == &leftLeaf ? -1.f : 1.f;
        // Half a leaf's width from the centre: the left one covers x from -1.9 to 0 and the right
        // one from 0 to 1.9, so they meet at the middle.
        leaf->GetTransform().SetLocalPosition({side * 0.95f, 0.8f, 0.f});
        Shape(*leaf, "Slab", ShapeKind::Rect, {0.f, 0.f}, {1.9f, 5.8f}, Color::Hex(0x8e7468), Layer::Door + 5);
        // The minus sign puts the rim at the leaf's inner edge, next to the seam: x = 0.9 inside
        // the left leaf is -0.05 on the door.
        Shape(*leaf, "Rim", ShapeKind::Rect, {-side * 0.9f, 0.f}, {0.1f, 5.8f}, Color::Hex(0x4a3a36), Layer::Door + 6);
        Shape(*leaf, "Half", ShapeKind::Pie, {-side * 0.95f, 0.9f}, {1.6f, 1.6f}, Color::Hex(0xc9a24a), Layer::Door + 6)
            .startDeg = side < 0.f ? -90.f : 90.f;
    }
    // Fixed to the root and not to a leaf, so it does not travel with the doors; `open` fades it
    // out instead.
    auto& eye =
        Shape(root, "Eye", ShapeKind::Ellipse, {0.f, 1.7f}, {0.6f, 0.6f}, Color::Hex(0x3a2a2a), Layer::Door + 7);
    const engine::Handle<engine::SceneObject> l = leftLeaf.GetHandle(), r = rightLeaf.GetHandle(),
                                              pz = prize.GetHandle();
    const ShapeHandle e = eye.HandleAs<engine::ShapeRenderer>(), in = inside.HandleAs<engine::ShapeRenderer>();
    // `t` goes from 0 (shut) to 1 (each leaf 1.8 further out). The prize grows from 0.6 to 1 on
    // the way: shut, its glow is 2.4 wide and fits behind the leaves, while at full size it is 4
    // and would stick out past their 3.8.
    auto open = [l, r, pz, e](float t) {
        if (auto* o = l.Get())
            o->GetTransform().SetLocalPosition({-0.95f - 1.8f * t, 0.8f, 0.f});
        if (auto* o = r.Get())
            o->GetTransform().SetLocalPosition({0.95f + 1.8f * t, 0.8f, 0.f});
        if (auto* o = pz.Get())
            o->GetTransform().SetLocalScale(glm::vec3(0.6f + 0.4f * t));
        if (auto* s = e.Get())
            s->color.a = 1.f - t;
    };
    auto& animator = root.AddComponent<engine::Animator>();
    animator.AddState(State("Closed", 0.1f, false, [open](float) { open(0.f); }));
    // The leaves and the light inside share the same easing, so the opening turns from near black
    // to warm brown as the doors part.
    animator.AddState(State("door_win", 1.6f, false, [open, in](float t) {
        open(Smooth(t));
        if (auto* s = in.Get())
            s->color = Color::Lerp(Color::Hex(0x140c10), Color::Hex(0x5a3a14), Smooth(t));
    }));
    animator.AddState(State("door_lose", 1.2f, false, [open, e](float t) {
        // Keeps the leaves shut and brings back the eye's opacity, which `open` would have
        // lowered. It comes first because the lines below then set the eye's own colour.
        open(0.f);
        if (auto* s = e.Get()) {
            // Smooth clamps t * 2, so the eye is fully red at t = 0.5 and stays red.
            s->color = Color::Lerp(Color::Hex(0x3a2a2a), Color::Hex(0xff2a1a), Smooth(t * 2.f));
            // 9.4 is close to three half waves, so the eye swells three times from 0.6 to about
            // 1.1 and ends near its normal size.
            s->size = glm::vec2(0.6f + 0.5f * std::abs(std::sin(t * 9.4f)));
        }
    }));
}

} // namespace

namespace Templates {
// Files the builder under the path ResHub gives for the id, so code that looks the template up
// must use that same path.
void Register(R id, std::function<void(engine::SceneObject&)> build) {
    const std::string path = ResHub::PathOf(id);
    // The template's name is the last part of the path: "a/b/Coin" gives "Coin". Without a slash
    // rfind returns npos, and npos + 1 wraps to 0, so the whole path becomes the name.
    engine::Templates::Register(path, engine::MakeTemplate(path.substr(path.rfind('/') + 1), std::move(build)));
}

// Pairs each corridor id with its builder; a new piece of scenery needs a line here, or its path
// has no template.
void RegisterCorridor() {
    Register(R::BACKGROUND, BuildBack);
    Register(R::FLOOR, BuildFloor);
    Register(R::WALL, BuildWall);
    Register(R::TRAP, BuildTrap);
    Register(R::DOOR, BuildDoor);
    Register(R::FX_FIRE, BuildFire);
    Register(R::FX_DUST, BuildDust);
}
} // namespace Templates

void RegisterTemplates() {
    // The initialiser of a function-local static runs once, even if several threads arrive
    // together, so scenes and tests may call this repeatedly without registering the templates
    // twice.
    static const bool registered = [] {
        Templates::RegisterCorridor();
        Templates::RegisterActors();
        return true;
    }();
    (void)registered;
}

} // namespace Sapper
