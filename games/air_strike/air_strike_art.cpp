/*
 * Draws the game's pictures from flat coloured shapes. A function opens a Sketch with a canvas
 * size in local units centred on the origin, adds shapes from back to front, and closes it with
 * Done for a world picture or Build for a HUD sprite. Apart from the ground strip, the results sit
 * in function-local statics, so the first call does the drawing and later calls return the same
 * result. The strip depends on its argument and is drawn on every call. The aircraft and rocket
 * point towards +y, and the templates read picture sizes to place colliders and lights.
 */
#include "games/air_strike/air_strike_art.h"

#include <cmath>
#include <cstdint>

#include "engine/render/scatter.h"
#include "engine/render/sketch.h"

namespace Exterminator::Art {
namespace {

using engine::Color;
using engine::Sketch;
// Colours are written as 0xRRGGBB; leaving out the alpha gives an opaque colour.
constexpr Color C(uint32_t rgb, float a = 1.f) {
    return Color::Hex(rgb, a);
}

// Palette.
constexpr uint32_t kOutline = 0x1f2419;
constexpr uint32_t kTyre = 0x232521;
constexpr uint32_t kGlass = 0x9cc3d8;
constexpr uint32_t kEnemyRed = 0xc0392b;
constexpr uint32_t kSteel = 0x2f3328;

// Mirrors each axle position across the x axis, so one x gives two wheels. Call it before drawing
// the body, which then hides the inner part of the tyres. On the truck a wheel spans y 0.165 to
// 0.235 and the outline ends at 0.21, so 0.025 sticks out.
void Wheels(Sketch& sk, std::initializer_list<float> xs, float y, glm::vec2 size) {
    for (float x : xs) {
        sk.Rect({x, y}, size, C(kTyre));
        sk.Rect({x, -y}, size, C(kTyre));
    }
}

} // namespace

// The lambda runs once, on the first call, and the language makes that initialisation thread-safe.
// The wing spans the full canvas width, from -1.1 to 1.1.
Picture Fighter() {
    static const Picture p = [] {
        Sketch sk({2.2f, 2.2f});
        const Color wing = C(0x8e9cab), light = C(0xb3bfca), dark = C(0x6f7d8c);
        // Main wing with a lighter leading edge and darker flaps.
        sk.Polygon({{-1.1f, -0.02f},
                    {-0.18f, -0.14f},
                    {0.18f, -0.14f},
                    {1.1f, -0.02f},
                    {1.08f, 0.16f},
                    {0.18f, 0.38f},
                    {-0.18f, 0.38f},
                    {-1.08f, 0.16f}},
                   wing);
        // The strip follows the wing's front edge and returns a little behind it: 0.08 deep at the
        // root (0.38 to 0.3) and 0.06 at the tips (0.16 to 0.1).
        sk.Polygon({{-1.08f, 0.16f},
                    {-0.18f, 0.38f},
                    {0.18f, 0.38f},
                    {1.08f, 0.16f},
                    {1.06f, 0.1f},
                    {0.18f, 0.3f},
                    {-0.18f, 0.3f},
                    {-1.06f, 0.1f}},
                   C(0xb8c4cf));
        sk.Rect({-0.6f, -0.07f}, {0.5f, 0.05f}, dark);
        sk.Rect({0.6f, -0.07f}, {0.5f, 0.05f}, dark);
        // Tailplane and fin.
        sk.Polygon({{-0.5f, -0.88f},
                    {-0.1f, -0.8f},
                    {0.1f, -0.8f},
                    {0.5f, -0.88f},
                    {0.48f, -0.74f},
                    {0.1f, -0.6f},
                    {-0.1f, -0.6f},
                    {-0.48f, -0.74f}},
                   wing);
        // Fuselage, spine, fin, cowling.
        sk.Ellipse({0.f, 0.f}, {0.38f, 2.0f}, light);
        sk.Rect({0.f, -0.55f}, {0.05f, 0.7f}, dark);
        sk.Ellipse({0.f, 0.86f}, {0.32f, 0.24f}, C(0x5d6a78));
        // The disc reaches y 1.04, just past the fuselage's end at 1.0, so it shows as the tip of
        // the nose.
        sk.Circle({0.f, 0.97f}, 0.07f, C(0x3b4450));
        // Canopy.
        sk.Ellipse({0.f, 0.26f}, {0.2f, 0.5f}, C(0x27496b));
        // A small highlight, shifted left and forward within the darker glass.
        sk.Ellipse({-0.03f, 0.36f}, {0.07f, 0.2f}, C(0x8cc1ea));
        // Roundels on the wings (the enemy's mark is the red star) and wing-tip lights.
        for (float x : {-0.68f, 0.68f}) {
            // Three discs on one centre, largest first. What stays visible is a blue band of
            // 0.045, a white band of 0.045 and a blue dot of radius 0.05.
            sk.Circle({x, 0.1f}, 0.14f, C(0x1f4e9c));
            sk.Circle({x, 0.1f}, 0.095f, C(0xffffff));
            sk.Circle({x, 0.1f}, 0.05f, C(0x1f4e9c));
        }
        // Red on the left wing and green on the right, as on real aircraft; with the nose towards
        // +y, left is -x.
        sk.Circle({-1.07f, 0.07f}, 0.035f, C(0xff4d4d));
        sk.Circle({1.07f, 0.07f}, 0.035f, C(0x4dff88));
        return sk.Done("Fighter");
    }();
    return p;
}

// A simplified silhouette on the same canvas size as Fighter, so the two line up when shown at the
// same scale.
Picture FighterShadow() {
    static const Picture p = [] {
        Sketch sk({2.2f, 2.2f});
        // One translucent black serves the whole shadow, letting the ground show through.
        const Color shade = C(0x000000, 0.2f);
        sk.Polygon({{-1.1f, -0.02f},
                    {-0.18f, -0.14f},
                    {0.18f, -0.14f},
                    {1.1f, -0.02f},
                    {1.08f, 0.16f},
                    {0.18f, 0.38f},
                    {-0.18f, 0.38f},
                    {-1.08f, 0.16f}},
                   shade);
        sk.Polygon({{-0.5f, -0.88f}, {0.5f, -0.88f}, {0.48f, -0.74f}, {-0.48f, -0.74f}}, shade);
        // The nose piece starts at y 0.38, on the wing's front edge, so the two meet without
        // stacking. Two stacked layers of 0.2 would darken to 0.36 and show as a seam.
        sk.Polygon({{-0.19f, 0.38f}, {-0.12f, 0.8f}, {0.f, 1.0f}, {0.12f, 0.8f}, {0.19f, 0.38f}}, shade);
        sk.Polygon({{-0.18f, -0.14f}, {0.18f, -0.14f}, {0.1f, -0.74f}, {0.f, -1.0f}, {-0.1f, -0.74f}}, shade);
        return sk.Done("FighterShadow");
    }();
    return p;
}

// The blade is centred on the origin, so turning or scaling the picture keeps its hub in place.
Picture Propeller() {
    static const Picture p = [] {
        Sketch sk({0.96f, 0.1f});
        sk.RoundRect({0.f, 0.f}, {0.96f, 0.08f}, 0.04f, C(0x2a2e33, 0.85f));
        // The tip marks run from 0.405 to 0.475 on either side, just inside the blade's ends at
        // 0.48.
        sk.Rect({-0.44f, 0.f}, {0.07f, 0.08f}, C(0xf2c94c));
        sk.Rect({0.44f, 0.f}, {0.07f, 0.08f}, C(0xf2c94c));
        return sk.Done("Propeller");
    }();
    return p;
}

Picture Rocket() {
    static const Picture p = [] {
        Sketch sk({0.14f, 0.46f});
        // The fins are widest at the tail, y -0.23, and narrow to the body's width; the body is
        // drawn over them.
        sk.Polygon({{-0.07f, -0.23f}, {0.07f, -0.23f}, {0.035f, -0.12f}, {-0.035f, -0.12f}}, C(0x4b5563));
        sk.RoundRect({0.f, -0.01f}, {0.075f, 0.38f}, 0.035f, C(0xe3e6e8));
        sk.Rect({0.f, 0.06f}, {0.075f, 0.03f}, C(0x9aa3ad));
        // The nose cone spans y 0.105 to 0.225 and covers the body's rounded front end at 0.18.
        sk.Ellipse({0.f, 0.165f}, {0.075f, 0.12f}, C(kEnemyRed));
        return sk.Done("Rocket");
    }();
    return p;
}

Picture BigBase() {
    static const Picture p = [] {
        Sketch sk({2.1f, 2.1f});
        // A half-transparent square slightly larger than the ground pad leaves a rim of 0.03 all
        // round.
        sk.RoundRect({0.f, 0.f}, {2.06f, 2.06f}, 0.14f, C(kOutline, 0.5f));
        sk.RoundRect({0.f, 0.f}, {2.0f, 2.0f}, 0.12f, C(0xc4ad78));
        sk.Ellipse({-0.2f, 0.1f}, {1.2f, 0.9f}, C(0xcdb889));
        sk.Rect({0.f, -0.8f}, {0.3f, 0.5f}, C(0xb39f70)); // the drive to the gate
        // Fence with a gate, and corner towers.
        const Color fence = C(0x4b463a);
        sk.Rect({0.f, 0.94f}, {1.9f, 0.05f}, fence);
        sk.Rect({-0.94f, 0.f}, {0.05f, 1.9f}, fence);
        sk.Rect({0.94f, 0.f}, {0.05f, 1.9f}, fence);
        // The two front pieces cover x from 0.2 to 0.96 on either side. The gap between them is
        // 0.4 wide, and the drive, 0.3 wide, passes through it.
        sk.Rect({-0.58f, -0.94f}, {0.76f, 0.05f}, fence);
        sk.Rect({0.58f, -0.94f}, {0.76f, 0.05f}, fence);
        for (float x : {-0.93f, 0.93f}) {
            for (float y : {-0.93f, 0.93f}) {
                // The towers come after the fence so that they hide the corners where its rails
                // meet.
                sk.Rect({x, y}, {0.18f, 0.18f}, C(0x3a372f));
                sk.Rect({x, y}, {0.1f, 0.1f}, C(0x5a5548));
            }
        }
        // Barracks with roof ridges, the command block with the red star.
        for (float y : {0.5f, -0.02f}) {
            // The blocks cover y 0.3 to 0.7 and -0.22 to 0.18, leaving a lane of 0.12 between
            // them.
            sk.Rect({-0.42f, y}, {0.84f, 0.4f}, C(0x5b6b3a));
            sk.Rect({-0.42f, y}, {0.84f, 0.04f}, C(0x46542c));
        }
        // Drawn after the loop so that the star lies over the upper block's roof ridge.
        sk.Star({-0.42f, 0.5f}, 0.16f, C(kEnemyRed));
        // Hangar.
        sk.RoundRect({0.5f, 0.42f}, {0.68f, 0.72f}, 0.08f, C(0x7d8a8c));
        for (float y : {0.22f, 0.42f, 0.62f})
            sk.Rect({0.5f, y}, {0.68f, 0.05f}, C(0x6b777a));
        // The door sits on the hangar's lower edge: the building ends at y 0.06 and the door
        // covers 0.06 to 0.12, facing the helipad.
        sk.Rect({0.5f, 0.09f}, {0.5f, 0.06f}, C(0x303538));
        // Helipad.
        sk.Circle({0.5f, -0.46f}, 0.3f, C(0x4a4b47));
        sk.Ring({0.5f, -0.46f}, 0.27f, 0.03f, C(0xe8e4d0));
        sk.Rect({0.42f, -0.46f}, {0.04f, 0.24f}, C(0xe8e4d0));
        sk.Rect({0.58f, -0.46f}, {0.04f, 0.24f}, C(0xe8e4d0));
        // The crossbar of the H reaches from the centre of one upright to the centre of the other,
        // 0.42 to 0.58, so no gap can open at the joints.
        sk.Rect({0.5f, -0.46f}, {0.16f, 0.04f}, C(0xe8e4d0));
        // Fuel tanks.
        for (float x : {-0.7f, -0.36f}) {
            sk.Circle({x, -0.6f}, 0.15f, C(0x9ba3a6));
            sk.Ring({x, -0.6f}, 0.1f, 0.025f, C(0x7d8589));
        }
        return sk.Done("BigBase");
    }();
    return p;
}

Picture SmallBase() {
    static const Picture p = [] {
        Sketch sk({1.6f, 1.6f});
        // The outer disc fills the canvas exactly: radius 0.8 on a width of 1.6.
        sk.Circle({0.f, 0.f}, 0.8f, C(kOutline, 0.45f));
        sk.Circle({0.f, 0.f}, 0.66f, C(0xb9a271));
        sk.Ring({0.f, 0.f}, 0.78f, 0.16f, C(0xa8916a));
        sk.Ring({0.f, 0.f}, 0.71f, 0.02f, C(0x8a7652));
        // Camouflage net patches around the bunker.
        sk.Ellipse({-0.3f, 0.32f}, {0.42f, 0.26f}, C(0x55603a));
        sk.Ellipse({0.34f, 0.26f}, {0.3f, 0.36f}, C(0x6a7447));
        sk.Ellipse({-0.36f, -0.3f}, {0.34f, 0.28f}, C(0x6a7447));
        // Bunker with its firing slit and star.
        sk.Circle({0.f, 0.04f}, 0.4f, C(0x5e6345));
        sk.Circle({0.f, 0.04f}, 0.32f, C(0x7e835c));
        sk.Rect({0.f, 0.3f}, {0.32f, 0.05f}, C(0x25271f));
        sk.Star({0.f, 0.02f}, 0.15f, C(kEnemyRed));
        // Ammunition crates and an antenna.
        sk.Rect({0.32f, -0.4f}, {0.16f, 0.12f}, C(0x7a6a45));
        sk.Rect({0.16f, -0.48f}, {0.14f, 0.1f}, C(0x6b5c3b));
        sk.Line({{-0.52f, -0.12f}, {-0.62f, 0.18f}}, 0.03f, C(0x3a3a36));
        // The tip uses the same point as the end of the antenna line; move them together.
        sk.Circle({-0.62f, 0.18f}, 0.03f, C(kEnemyRed));
        return sk.Done("SmallBase");
    }();
    return p;
}

Picture Truck() {
    static const Picture p = [] {
        // The canvas size does more than frame the drawing: VehicleTemplate makes the collider 0.9
        // of it, here 0.882 by 0.432. Resizing a vehicle's canvas therefore changes how easily it
        // is hit.
        Sketch sk({0.98f, 0.48f});
        Wheels(sk, {-0.3f, -0.12f, 0.3f}, 0.2f, {0.15f, 0.07f});
        sk.RoundRect({0.f, 0.f}, {0.96f, 0.42f}, 0.06f, C(kOutline, 0.85f));
        sk.RoundRect({-0.12f, 0.f}, {0.6f, 0.38f}, 0.04f, C(0x7c8650));
        for (float x : {-0.32f, -0.12f, 0.08f})
            sk.Rect({x, 0.f}, {0.025f, 0.38f}, C(0x667040));
        // The cab begins at x 0.17 and the cargo bed ends at 0.18; the small overlap keeps the
        // outline from showing between them.
        sk.RoundRect({0.3f, 0.f}, {0.26f, 0.36f}, 0.05f, C(0x5e6e3e));
        sk.Rect({0.37f, 0.f}, {0.05f, 0.28f}, C(kGlass));
        sk.Rect({0.43f, 0.f}, {0.04f, 0.3f}, C(0x4a5933));
        return sk.Done("Truck");
    }();
    return p;
}

Picture Radar() {
    static const Picture p = [] {
        Sketch sk({0.84f, 0.84f});
        // The wheels go in first, then the body, then the dish, which is wider than the body and
        // lies over it.
        Wheels(sk, {-0.14f, 0.14f}, 0.27f, {0.14f, 0.07f});
        sk.RoundRect({0.f, -0.04f}, {0.56f, 0.56f}, 0.06f, C(kOutline, 0.85f));
        sk.RoundRect({0.f, -0.04f}, {0.5f, 0.5f}, 0.05f, C(0x626d45));
        sk.Ellipse({0.f, 0.08f}, {0.74f, 0.5f}, C(kOutline, 0.6f));
        sk.Ellipse({0.f, 0.08f}, {0.68f, 0.46f}, C(0xd5dadd));
        sk.Ellipse({0.f, 0.08f}, {0.48f, 0.3f}, C(0xaab1b7));
        // The arm runs from the dish's centre to y 0.32, just past the rim of the pale dish at
        // 0.31, and the red tip sits on its end.
        sk.Line({{0.f, 0.08f}, {0.f, 0.32f}}, 0.03f, C(0x3a3f44));
        sk.Circle({0.f, 0.32f}, 0.035f, C(kEnemyRed));
        return sk.Done("Radar");
    }();
    return p;
}

Picture Jeep() {
    static const Picture p = [] {
        Sketch sk({0.7f, 0.4f});
        Wheels(sk, {-0.17f, 0.17f}, 0.16f, {0.12f, 0.07f});
        sk.RoundRect({0.f, 0.f}, {0.6f, 0.36f}, 0.07f, C(kOutline, 0.85f));
        sk.RoundRect({0.f, 0.f}, {0.56f, 0.32f}, 0.06f, C(0x7a8a4a));
        sk.Rect({0.17f, 0.f}, {0.16f, 0.28f}, C(0x6c7b41));
        // The windscreen overlaps the rear edge of the bonnet, 0.09, and separates it from the two
        // seats behind.
        sk.Rect({0.06f, 0.f}, {0.03f, 0.28f}, C(kGlass));
        sk.Rect({-0.05f, 0.07f}, {0.08f, 0.1f}, C(0x2f3326));
        sk.Rect({-0.05f, -0.07f}, {0.08f, 0.1f}, C(0x2f3326));
        sk.Circle({-0.3f, 0.f}, 0.065f, C(kTyre));
        return sk.Done("Jeep");
    }();
    return p;
}

Picture Gun() {
    static const Picture p = [] {
        Sketch sk({0.84f, 0.84f});
        sk.Circle({0.f, 0.f}, 0.42f, C(kOutline, 0.55f));
        sk.Ring({0.f, 0.f}, 0.4f, 0.13f, C(0xb09868));
        sk.Circle({0.f, 0.f}, 0.27f, C(0x5a5f45));
        // Two parallel barrels share one angle and must be turned together. The disc drawn after
        // them covers their inner ends, so they seem to grow out of the mount.
        sk.TurnedRect({0.18f, 0.1f}, {0.5f, 0.045f}, 25.f, C(kSteel));
        sk.TurnedRect({0.2f, 0.02f}, {0.5f, 0.045f}, 25.f, C(kSteel));
        sk.Circle({0.f, 0.f}, 0.12f, C(0x454a35));
        sk.Rect({-0.1f, -0.1f}, {0.12f, 0.08f}, C(0x7a6a45));
        return sk.Done("Gun");
    }();
    return p;
}

Picture Btr() {
    static const Picture p = [] {
        Sketch sk({1.08f, 0.5f});
        Wheels(sk, {-0.36f, -0.12f, 0.12f, 0.36f}, 0.21f, {0.12f, 0.06f});
        // The hull is kept in a variable because its points are used twice, for the body and for
        // the outline.
        const std::vector<glm::vec2> hull = {{-0.5f, -0.15f}, {-0.42f, -0.2f}, {0.38f, -0.2f}, {0.5f, -0.08f},
                                             {0.5f, 0.08f},   {0.38f, 0.2f},   {-0.42f, 0.2f}, {-0.5f, 0.15f}};
        // The outline is the hull scaled by 1.06 about the origin, which works because the hull is
        // centred there. The border is uneven: 0.03 at the ends (0.5 to 0.53) but only 0.012 at
        // the sides (0.2 to 0.212). The ends still fit the canvas half-width of 0.54.
        std::vector<glm::vec2> rim;
        for (const auto& v : hull)
            rim.push_back(v * 1.06f);
        sk.Polygon(rim, C(kOutline, 0.85f));
        sk.Polygon(hull, C(0x66774a));
        sk.Rect({-0.2f, 0.f}, {0.4f, 0.26f}, C(0x5a6a40));
        sk.Circle({0.05f, 0.f}, 0.11f, C(0x4d5c33));
        // The barrel starts at x 0.13, inside the turret disc that ends at 0.16, so the two stay
        // joined.
        sk.Rect({0.32f, 0.f}, {0.38f, 0.035f}, C(kSteel));
        sk.Circle({-0.3f, 0.08f}, 0.045f, C(0x4b5831));
        return sk.Done("Btr");
    }();
    return p;
}

Picture Tank() {
    static const Picture p = [] {
        Sketch sk({1.16f, 0.62f});
        sk.RoundRect({-0.02f, 0.f}, {0.96f, 0.6f}, 0.06f, C(kOutline, 0.85f));
        for (float y : {-0.23f, 0.23f}) {
            sk.Rect({-0.02f, y}, {0.92f, 0.12f}, C(0x2d2f27));
            // Nine links spaced 0.105 apart run from x -0.44 to 0.40. The track runs from -0.48 to
            // 0.44, so both ends keep the same margin of 0.04 to the link centres. A new count or
            // step needs a new start value to stay even.
            for (int i = 0; i < 9; ++i)
                sk.Rect({-0.44f + 0.105f * static_cast<float>(i), y}, {0.02f, 0.12f}, C(0x44473b));
        }
        // The hull's edge at y 0.18 overlaps the tracks, which begin at 0.17, and leaves no gap
        // between them.
        sk.Rect({-0.02f, 0.f}, {0.82f, 0.36f}, C(0x5b6a3d));
        for (float y : {-0.08f, 0.f, 0.08f})
            sk.Rect({-0.36f, y}, {0.14f, 0.03f}, C(0x46522f));
        sk.RoundRect({0.03f, 0.f}, {0.38f, 0.32f}, 0.1f, C(0x6a7a46));
        // The barrel starts at x 0.19, under the turret's front edge at 0.22, and is drawn on top
        // of it.
        sk.Rect({0.42f, 0.f}, {0.46f, 0.05f}, C(0x3d4729));
        sk.Rect({0.64f, 0.f}, {0.05f, 0.08f}, C(0x3d4729));
        sk.Circle({-0.05f, 0.07f}, 0.05f, C(0x4b5831));
        sk.Star({0.06f, -0.05f}, 0.06f, C(kEnemyRed));
        return sk.Done("Tank");
    }();
    return p;
}

// The first call builds the three looks together, whichever one is asked for. The shapes are
// translucent white, so the cloud grows denser where they overlap: two layers of 0.34 give about
// 0.56.
Picture Cloud(int look) {
    static const Picture looks[3] = {
        [] {
            Sketch sk({3.2f, 2.0f});
            const Color c = C(0xffffff, 0.34f);
            sk.Ellipse({-0.8f, -0.1f}, {1.6f, 1.0f}, c);
            sk.Ellipse({0.1f, 0.2f}, {1.8f, 1.3f}, c);
            sk.Ellipse({0.9f, -0.15f}, {1.4f, 0.9f}, c);
            sk.Ellipse({0.f, -0.4f}, {2.6f, 0.7f}, c);
            return sk.Done("Cloud");
        }(),
        [] {
            Sketch sk({2.4f, 1.5f});
            const Color c = C(0xffffff, 0.34f);
            sk.Ellipse({-0.45f, 0.f}, {1.3f, 0.95f}, c);
            sk.Ellipse({0.4f, 0.15f}, {1.4f, 1.1f}, c);
            sk.Ellipse({0.f, -0.3f}, {2.2f, 0.6f}, c);
            return sk.Done("Cloud");
        }(),
        [] {
            Sketch sk({4.2f, 2.4f});
            // The widest cloud has five ellipses and a slightly lower alpha than the other two.
            const Color c = C(0xffffff, 0.3f);
            sk.Ellipse({-1.3f, -0.2f}, {1.5f, 0.9f}, c);
            sk.Ellipse({-0.4f, 0.2f}, {1.9f, 1.4f}, c);
            sk.Ellipse({0.6f, 0.3f}, {1.6f, 1.3f}, c);
            sk.Ellipse({1.4f, -0.1f}, {1.3f, 0.9f}, c);
            sk.Ellipse({0.f, -0.5f}, {3.6f, 0.8f}, c);
            return sk.Done("Cloud");
        }(),
    };
    // Wraps any number into 0..2. A plain remainder is negative for negative input, hence the
    // added 3: -1 gives 2, and 4 gives 1.
    return looks[((look % 3) + 3) % 3];
}

// With the strip 64 high, this centre makes it cover y from -9.5 to 54.5.
glm::vec2 TerrainCenter() {
    return {0.f, 22.5f};
}

// Positions below are in the ground's own coordinates, so the lake, river, road and clearing stay
// put when the centre changes; only the window around them moves.
Picture Terrain(glm::vec2 center) {
    Sketch sk({40.f, 64.f});
    // The fixed seed gives the same landscape on every call with the same centre. The draws form
    // one sequence, so adding or removing one changes what is placed after it.
    engine::Scatter rng{20240611u};
    // Turns ground coordinates into canvas coordinates, whose origin is the strip's centre. Shapes
    // placed without it would land shifted.
    auto at = [center](float x, float y) { return glm::vec2(x, y) - center; };
    const float bottom = center.y - 32.f, top = center.y + 32.f;

    // This green lies under everything and shows through the gaps between fields as the hedges.
    sk.Rect(at(0.f, center.y), {40.f, 64.f}, C(0x6f9a50));
    // Patchwork of fields with hedges between them.
    const uint32_t fields[] = {0x86ae5f, 0x7aa355, 0xc9b66b, 0xa3845a, 0x93b86a, 0x6a944b, 0xb8c374};
    // Rows are 3 to 6 high and advance by their own height, so the loop must end; the last row may
    // run past the top.
    for (float y = bottom; y < top;) {
        const float h = rng.Range(3.f, 6.f);
        for (float x = -20.f; x < 20.f;) {
            const float w = rng.Range(3.5f, 7.f);
            // The draw is scaled to a table index, for example 0.5 gives 3. The remainder keeps
            // the index inside the table even for a draw of exactly 1. Both sevens must follow the
            // table's length.
            const uint32_t col = fields[static_cast<int>(rng.Next() * 7.f) % 7];
            // A field is drawn 0.25 smaller than its cell, which leaves 0.125 free on each side
            // and a hedge of 0.25 between neighbours.
            sk.Rect(at(x + 0.5f * w, y + 0.5f * h), {w - 0.25f, h - 0.25f}, C(col));
            // The two ploughed colours are recognised by value, so they must match the entries in
            // the table above.
            if (col == 0xa3845a || col == 0xc9b66b) { // furrows
                // Lines start 0.5 above the cell's lower edge and stop 0.4 short of the upper one.
                // A cell 3 high gets five, at 0.5, 0.95, 1.4, 1.85 and 2.3.
                for (float fy = y + 0.5f; fy < y + h - 0.4f; fy += 0.45f)
                    sk.Rect(at(x + 0.5f * w, fy), {w - 0.5f, 0.06f}, C(col == 0xa3845a ? 0x8d7049 : 0xb6a35b));
            }
            x += w;
        }
        y += h;
    }
    // A lake and a river with its banks.
    sk.Ellipse(at(-7.5f, 4.f), {6.4f, 4.2f}, C(0x8fbf7a));
    // The water is 0.8 smaller than the green ellipse below it in both directions, leaving a bank
    // of 0.4.
    sk.Ellipse(at(-7.5f, 4.f), {5.6f, 3.4f}, C(0x4f8fc9));
    sk.Ellipse(at(-8.1f, 4.6f), {2.2f, 1.1f}, C(0x6aa6da));
    // The end points lie at x -21 and 21, beyond the strip's edges at 20, so the river does not
    // stop in view.
    const std::vector<glm::vec2> river = {at(-21.f, 18.f), at(-12.f, 20.5f), at(-4.f, 17.5f),
                                          at(3.f, 19.5f),  at(10.f, 22.5f),  at(21.f, 21.f)};
    // The same path is drawn twice, wide and then narrow, which leaves a bank of 0.25 on each side
    // of the water.
    sk.Line(river, 1.7f, C(0x8fbf7a));
    sk.Line(river, 1.2f, C(0x4f8fc9));
    // The road north, over a bridge, into the enemy's clearing.
    const std::vector<glm::vec2> road = {at(1.5f, bottom), at(2.f, 2.f),   at(-1.5f, 10.f), at(0.5f, 19.f),
                                         at(3.f, 28.f),    at(-1.f, 36.f), at(0.f, 42.f)};
    // The road follows the river so that it crosses on top. Its last point, y 42, lies inside the
    // clearing, which is drawn later and hides the end.
    sk.Line(road, 0.55f, C(0x9a8862));
    sk.Line(road, 0.4f, C(0xc2ad82));
    // The bridge is placed by hand where road and river meet, so moving either path means moving
    // both rectangles.
    sk.Rect(at(0.2f, 18.9f), {1.2f, 2.0f}, C(0x7b6a55));
    sk.Rect(at(0.2f, 18.9f), {0.9f, 2.0f}, C(0x9c8a72));
    // The clearing the bases stand in, with tyre tracks.
    sk.RoundRect(at(0.f, 46.f), {15.f, 13.f}, 3.f, C(0xa99a6a));
    sk.RoundRect(at(0.f, 46.f), {14.f, 12.f}, 2.8f, C(0xbcae7c));
    for (int i = 0; i < 7; ++i) {
        // Tracks start at y 41 and step by 1.6 up to 50.6. With a sideways shift of at most 0.6
        // they stay within the inner clearing, which spans 40 to 52.
        const float y0 = 41.f + 1.6f * static_cast<float>(i);
        sk.Line({at(-6.5f, y0), at(-2.f, y0 + rng.Range(-0.6f, 0.6f)), at(2.5f, y0 + rng.Range(-0.6f, 0.6f)),
                 at(6.5f, y0 + 0.3f)},
                0.08f, C(0x9f9164));
    }
    // Woods: clusters of trees kept off the middle of the flight path.
    for (int cluster = 0; cluster < 26; ++cluster) {
        float cx = rng.Range(-19.f, 19.f);
        // Clusters too near the middle are pushed 5 outwards on their own side: 3 becomes 8 and -2
        // becomes -7. Trees spread up to 2 from the cluster's centre, so their trunks stay at
        // least 2.5 from the middle line.
        if (std::abs(cx) < 4.5f)
            cx += cx < 0.f ? -5.f : 5.f;
        const float cy = rng.Range(bottom + 1.f, top - 1.f);
        const int trees = 6 + static_cast<int>(rng.Next() * 10.f);
        for (int t = 0; t < trees; ++t) {
            const glm::vec2 pos = at(cx + rng.Range(-2.f, 2.f), cy + rng.Range(-1.6f, 1.6f));
            const float r = rng.Range(0.32f, 0.62f);
            // Shadow, crown and highlight, in that order. The shadow falls to the lower right by a
            // fixed distance, opposite the highlight.
            sk.Circle(pos + glm::vec2(0.12f, -0.12f), r, C(0x2e4f28, 0.5f));
            sk.Circle(pos, r, C(0x3d6e35));
            // The offset scales with the radius, so the highlight stays inside the crown for any
            // tree size.
            sk.Circle(pos + glm::vec2(-0.1f * r, 0.12f * r), 0.6f * r, C(0x4f8a41));
        }
    }
    // A few lone trees and bushes near the path, for a sense of speed.
    for (int i = 0; i < 40; ++i) {
        // The upper limit of 39 keeps these trees short of the clearing, which begins at y 39.5.
        const glm::vec2 pos = at(rng.Range(-4.f, 4.f), rng.Range(bottom, 39.f));
        const float r = rng.Range(0.18f, 0.34f);
        sk.Circle(pos, r, C(0x3d6e35));
        sk.Circle(pos + glm::vec2(-0.05f, 0.06f), 0.55f * r, C(0x5a9a48));
    }
    return sk.Done("Terrain");
}

// Returns a bare sprite without a size, since the UI rectangle decides how large it appears. It is
// drawn in plain white; MakeAimTemplate sets the red on the image that shows it.
engine::SpritePtr AimRing() {
    static const engine::SpritePtr s = [] {
        Sketch sk({1.f, 1.f});
        const Color c = C(0xffffff);
        sk.Ring({0.f, 0.f}, 0.5f, 0.07f, c);
        sk.Ring({0.f, 0.f}, 0.22f, 0.04f, c);
        // The four ticks run from 0.26 to 0.46 from the centre, leaving the inner ring and the dot
        // clear.
        sk.Rect({0.f, 0.36f}, {0.04f, 0.2f}, c);
        sk.Rect({0.f, -0.36f}, {0.04f, 0.2f}, c);
        sk.Rect({0.36f, 0.f}, {0.2f, 0.04f}, c);
        sk.Rect({-0.36f, 0.f}, {0.2f, 0.04f}, c);
        sk.Circle({0.f, 0.f}, 0.035f, c);
        return sk.Build("AimRing");
    }();
    return s;
}

// A separate drawing from Rocket, one unit tall with a darker body; changes to one do not reach
// the other.
engine::SpritePtr RocketIcon() {
    static const engine::SpritePtr s = [] {
        Sketch sk({0.34f, 1.f});
        sk.Polygon({{-0.17f, -0.5f}, {0.17f, -0.5f}, {0.08f, -0.26f}, {-0.08f, -0.26f}}, C(0x4b5563));
        sk.RoundRect({0.f, -0.02f}, {0.17f, 0.82f}, 0.08f, C(0x9aa3ad));
        sk.Rect({0.f, 0.14f}, {0.17f, 0.06f}, C(0x6b7280));
        sk.Ellipse({0.f, 0.36f}, {0.17f, 0.26f}, C(kEnemyRed));
        return sk.Build("RocketIcon");
    }();
    return s;
}

} // namespace Exterminator::Art
