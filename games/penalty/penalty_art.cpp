/*
 * Draws the scene's pictures in code, from flat shapes on Sketch canvases whose origin is the
 * centre and whose y points up. The drawing functions keep their results in local statics, so the
 * first call draws and later calls hand out the same picture; Finger and BallIcon pass on just the
 * sprite. Later shapes cover earlier ones, so the order of the calls is part of each drawing.
 * Shapes are placed in the canvas's own units and do not follow a change of its size.
 */
#include "games/penalty/penalty_art.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/scatter.h"
#include "engine/render/sketch.h"

namespace Penalty::Art {
namespace {

using engine::Color;
using engine::Sketch;

// Colours shared between the keeper's parts, plus the white of the pitch lines. The socks in
// UpperLimb repeat kJersey's value as a literal, so a new shirt colour has to be changed there
// too.
constexpr Color kJersey = Color::Hex(0xf2a516);
constexpr Color kJerseyDark = Color::Hex(0xc47f0a);
constexpr Color kSkin = Color::Hex(0xe8b48a);
constexpr Color kShorts = Color::Hex(0x1d2433);
constexpr Color kGlove = Color::Hex(0x38c172);
constexpr Color kLine = Color::Hex(0xf4f7f2);

// Calls make straight away and remembers nothing: drawing once comes from the static local that
// each caller initialises with the result. Without that static, the picture would be drawn again
// on each call.
template <class F> auto Once(F make) {
    return make();
}

} // namespace

Picture Stands() {
    static const Picture p = Once([] {
        Sketch c({28.f, 3.6f});
        c.Rect({0.f, 0.f}, {28.f, 3.6f}, Color::Hex(0x3a4255));
        c.Rect({0.f, 1.62f}, {28.f, 0.36f}, Color::Hex(0x232938)); // the roof's edge
        const uint32_t shirts[] = {0xe74c3c, 0xf1c40f, 0x3498db, 0xecf0f1, 0x9b59b6, 0x2ecc71, 0xe67e22, 0x1abc9c};
        // The fixed seed gives the same crowd on each run. A fan takes three draws, for shirt,
        // lift and skin, so one more draw in the loop would change the fans that follow.
        engine::Scatter rnd{7u};
        for (int row = 0; row < 6; ++row) {
            const float y = -1.45f + static_cast<float>(row) * 0.5f;
            c.Rect({0.f, y - 0.2f}, {28.f, 0.08f}, Color::Hex(0x2b3142)); // a step
            // Odd rows start 0.17 further right, half the 0.34 spacing, so their fans sit between
            // those of the row below.
            for (float x = -13.8f + (row % 2) * 0.17f; x < 13.9f; x += 0.34f) {
                // A draw of 0.5 gives index 4. The modulo turns an 8 into 0, so rounding up to the
                // end cannot read past the eight colours.
                const uint32_t shirt = shirts[static_cast<int>(rnd.Next() * 8.f) % 8];
                const float lift = rnd.Next() * 0.06f;
                // Shirt and head use the same lift, which keeps them joined: the shirt's top is at
                // y + 0.04 and the head's bottom at y + 0.02, before the lift.
                c.Rounded({x, y - 0.06f + lift}, {0.26f, 0.2f}, 0.3f, Color::Hex(shirt));
                c.Ellipse({x, y + 0.1f + lift}, {0.16f, 0.16f}, Color::Hex(rnd.Next() < 0.5f ? 0xe0ac85 : 0x8d5a3b));
            }
        }
        return c.Done("Stands");
    });
    return p;
}

Picture Boards() {
    static const Picture p = Once([] {
        Sketch c({28.f, 0.42f});
        const uint32_t looks[] = {0x1565c0, 0xc62828, 0x2e7d32, 0xf9a825};
        // Fourteen boards, 2 units apart from -13 to 13, span the 28 units. Each is 1.96 wide,
        // which leaves a gap of 0.04 between neighbours. Four colours repeat, so board 13 takes
        // looks[1].
        for (int i = 0; i < 14; ++i) {
            const float x = -13.f + static_cast<float>(i) * 2.f;
            c.Rect({x, 0.f}, {1.96f, 0.42f}, Color::Hex(looks[i % 4]));
            c.Rounded({x, 0.f}, {1.2f, 0.16f}, 0.4f, Color::Hex(0xffffff, 0.85f));
        }
        return c.Done("Boards");
    });
    return p;
}

Picture Pitch() {
    static const Picture p = Once([] {
        Sketch c({28.f, 10.f}); // y 0.4 (top) down to -9.6 in the world; centre -4.6
        // Ten bands one unit high, centred from 4.5 down to -4.5, fill the canvas exactly; the
        // even ones take the lighter green.
        for (int band = 0; band < 10; ++band)
            c.Rect({0.f, 4.5f - static_cast<float>(band)}, {28.f, 1.f}, Color::Hex(band % 2 ? 0x3c9a3f : 0x47a94a));
        const float line = 0.06f;
        const float goal = 4.6f; // the goal line's height over the centre (the world's y 0)
        c.Rect({0.f, goal}, {28.f, line}, kLine);
        // Goal area and penalty area.
        c.Line({{-4.6f, goal}, {-4.8f, goal - 1.1f}, {4.8f, goal - 1.1f}, {4.6f, goal}}, line, kLine);
        // Both areas widen away from the goal line, here from 8.6 to 9.6 on each side, which makes
        // the flat pitch seem to come towards the viewer.
        c.Line({{-8.6f, goal}, {-9.6f, goal - 4.2f}, {9.6f, goal - 4.2f}, {8.6f, goal}}, line, kLine);
        // The penalty spot and the arc.
        c.Ellipse({0.f, goal - 3.15f}, {0.22f, 0.12f}, kLine);
        std::vector<glm::vec2> arc;
        for (int i = 0; i <= 16; ++i) {
            // The angle runs from 0.2 to 0.8 of pi in 17 points, right to left. The middle one, i
            // = 8, has sine 1 and lands at (0, -0.5), the arc's lowest point, since the sine is
            // subtracted.
            const float a = 3.14159f * (0.2f + 0.6f * static_cast<float>(i) / 16.f);
            arc.push_back({2.6f * std::cos(a), goal - 4.2f - 0.9f * std::sin(a)});
        }
        c.Line(arc, line, kLine);
        return c.Done("Pitch");
    });
    return p;
}

Picture Net() {
    static const Picture p = Once([] {
        Sketch c({7.0f, 2.7f}); // the goal mouth with the net's depth behind it
        c.Polygon({{-3.3f, -1.35f}, {-2.9f, 1.0f}, {2.9f, 1.0f}, {3.3f, -1.35f}}, Color::Hex(0xffffff, 0.16f));
        c.Rect({0.f, -1.1f}, {6.6f, 0.5f}, Color::Hex(0x2f7a32, 0.5f)); // the grass in the goal's shade
        for (float x = -3.1f; x <= 3.11f; x += 0.3f)
            c.Line({{x, -1.35f}, {x * 0.88f, 1.0f}}, 0.025f, Color::Hex(0xffffff, 0.55f));
        for (float y = -1.2f; y <= 1.01f; y += 0.25f) {
            // Half the net's width at this height, following the slanted sides of the polygon
            // above: 3.3 at y -1.35 and 2.9 at y 1.0. Changing the polygon's corners means
            // changing this too.
            const float w = 3.3f - (y + 1.35f) / 2.35f * 0.4f;
            c.Line({{-w, y}, {w, y}}, 0.025f, Color::Hex(0xffffff, 0.55f));
        }
        return c.Done("Net");
    });
    return p;
}

Picture GoalFrame() {
    static const Picture p = Once([] {
        // The canvas has the same size as Net's, and the posts stand at the net's bottom corners,
        // x -3.3 and 3.3, so the two pictures line up when placed at the same point.
        Sketch c({7.0f, 2.7f});
        const float t = 0.14f;
        c.Rect({-3.3f, 0.f}, {t, 2.7f}, Color::Hex(0xffffff));
        c.Rect({3.3f, 0.f}, {t, 2.7f}, Color::Hex(0xffffff));
        // Half the thickness is taken off so that the bar's upper edge, not its centre, lies at
        // 1.35. The width of 6.74 reaches the outer edges of both posts: 3.3 + 0.07 = 3.37 on each
        // side.
        c.Rect({0.f, 1.35f - t * 0.5f}, {6.74f, t}, Color::Hex(0xffffff));
        // The grey strips sit 0.04 right of each post's centre, on the same side for both, so the
        // posts look lit from the left.
        c.Rect({-3.26f, 0.f}, {0.04f, 2.7f}, Color::Hex(0xb8c0c8));
        c.Rect({3.34f, 0.f}, {0.04f, 2.7f}, Color::Hex(0xb8c0c8));
        return c.Done("GoalFrame");
    });
    return p;
}

Picture Ball() {
    static const Picture p = Once([] {
        Sketch c({0.5f, 0.5f});
        c.Ellipse({0.f, 0.f}, {0.5f, 0.5f}, Color::Hex(0x20242c));
        // The white disc is 0.04 smaller than the dark one beneath it, which leaves an outline
        // 0.02 wide.
        c.Ellipse({0.f, 0.f}, {0.46f, 0.46f}, Color::Hex(0xffffff));
        c.Ellipse({0.f, 0.f}, {0.15f, 0.15f}, Color::Hex(0x20242c));
        for (int i = 0; i < 5; ++i) {
            // Starts at the top (pi / 2) and steps by a fifth of a turn. A patch reaches 0.17 +
            // 0.05 = 0.22 from the centre, just inside the white disc's 0.23.
            const float a = 1.5708f + static_cast<float>(i) * 1.2566f;
            c.Ellipse({0.17f * std::cos(a), 0.17f * std::sin(a)}, {0.1f, 0.1f}, Color::Hex(0x20242c));
        }
        c.Ellipse({-0.08f, 0.1f}, {0.1f, 0.06f}, Color::Hex(0xffffff, 0.6f));
        return c.Done("Ball");
    });
    return p;
}

Picture BallShadow() {
    static const Picture p = Once([] {
        Sketch c({0.6f, 0.16f});
        c.Ellipse({0.f, 0.f}, {0.6f, 0.16f}, Color::Hex(0x0f2a10, 0.45f));
        return c.Done("BallShadow");
    });
    return p;
}

// The first call draws all three clouds, whichever one is asked for; later calls just pick one.
Picture Cloud(int look) {
    static const Picture looks[3] = {Once([] {
                                         Sketch c({2.6f, 1.1f});
                                         c.Ellipse({-0.6f, -0.15f}, {1.2f, 0.7f}, Color::Hex(0xffffff, 0.92f));
                                         c.Ellipse({0.1f, 0.1f}, {1.3f, 0.9f}, Color::Hex(0xffffff, 0.92f));
                                         c.Ellipse({0.75f, -0.15f}, {1.0f, 0.6f}, Color::Hex(0xffffff, 0.92f));
                                         return c.Done("Cloud0");
                                     }),
                                     Once([] {
                                         Sketch c({3.4f, 1.0f});
                                         c.Ellipse({-1.0f, -0.1f}, {1.2f, 0.6f}, Color::Hex(0xf6f9fc, 0.9f));
                                         c.Ellipse({-0.2f, 0.1f}, {1.4f, 0.8f}, Color::Hex(0xf6f9fc, 0.9f));
                                         c.Ellipse({0.7f, 0.f}, {1.3f, 0.7f}, Color::Hex(0xf6f9fc, 0.9f));
                                         c.Rounded({0.f, -0.3f}, {3.0f, 0.35f}, 0.5f, Color::Hex(0xf6f9fc, 0.9f));
                                         return c.Done("Cloud1");
                                     }),
                                     Once([] {
                                         Sketch c({1.8f, 0.9f});
                                         c.Ellipse({-0.35f, -0.1f}, {0.9f, 0.6f}, Color::Hex(0xffffff, 0.85f));
                                         c.Ellipse({0.3f, 0.05f}, {1.0f, 0.75f}, Color::Hex(0xffffff, 0.85f));
                                         return c.Done("Cloud2");
                                     })};
    // The remainder of a negative number is negative in C++, so 3 is added before the second
    // modulo: -1 gives 2, and 5 gives 2 as well.
    return looks[((look % 3) + 3) % 3];
}

Picture Torso() {
    static const Picture p = Once([] {
        Sketch c({0.7f, 0.86f});
        c.Rounded({0.f, 0.f}, {0.66f, 0.82f}, 0.3f, kJersey);
        c.Rect({0.f, 0.05f}, {0.66f, 0.08f}, kJerseyDark);
        c.Ellipse({0.f, 0.05f}, {0.26f, 0.26f}, Color::Hex(0xffffff));
        c.Ellipse({0.f, 0.05f}, {0.16f, 0.16f}, kJerseyDark); // the number's disc
        c.Rounded({0.f, -0.36f}, {0.68f, 0.16f}, 0.3f, kShorts);
        return c.Done("KeeperTorso");
    });
    return p;
}

// Draws the face without mouth or brows; Smile, Frown and Brow are pictures of their own, so an
// expression can change without another head.
Picture Head() {
    static const Picture p = Once([] {
        Sketch c({0.42f, 0.46f});
        c.Ellipse({0.f, -0.01f}, {0.38f, 0.42f}, kSkin);
        // The last point, at y 0.12, lies above the two ends at 0.04. That makes the outline
        // concave and leaves the forehead bare.
        c.Polygon({{-0.19f, 0.04f}, {-0.16f, 0.17f}, {0.f, 0.23f}, {0.16f, 0.17f}, {0.19f, 0.04f}, {0.f, 0.12f}},
                  Color::Hex(0x4a2c17)); // hair
        c.Ellipse({-0.08f, 0.f}, {0.05f, 0.06f}, Color::Hex(0x1d2433));
        c.Ellipse({0.08f, 0.f}, {0.05f, 0.06f}, Color::Hex(0x1d2433));
        return c.Done("KeeperHead");
    });
    return p;
}

// Both limbs are drawn on the first call, and the flag picks one. They hang straight down, with
// the cuff or sock at the lower end, so a rotation has to start from that pose.
Picture UpperLimb(bool leg) {
    static const Picture arm = Once([] {
        Sketch c({0.18f, 0.56f});
        c.Rounded({0.f, 0.f}, {0.17f, 0.56f}, 0.45f, kJersey);
        c.Rect({0.f, -0.2f}, {0.17f, 0.1f}, kJerseyDark);
        return c.Done("KeeperArm");
    });
    static const Picture legPicture = Once([] {
        Sketch c({0.22f, 0.9f});
        // Shorts, skin and sock form one column: the skin ends at 0.11, where the shorts begin,
        // and the sock overlaps it by 0.06, so no gap shows.
        c.Rounded({0.f, 0.28f}, {0.22f, 0.34f}, 0.3f, kShorts);
        c.Rect({0.f, -0.05f}, {0.15f, 0.32f}, kSkin);
        c.Rounded({0.f, -0.3f}, {0.17f, 0.3f}, 0.3f, Color::Hex(0xf2a516)); // socks match the shirt
        return c.Done("KeeperLeg");
    });
    return leg ? legPicture : arm;
}

Picture Glove() {
    static const Picture p = Once([] {
        Sketch c({0.24f, 0.24f});
        c.Ellipse({0.f, 0.f}, {0.24f, 0.24f}, kGlove);
        c.Ellipse({0.f, 0.02f}, {0.12f, 0.12f}, Color::Hex(0xffffff, 0.6f));
        return c.Done("KeeperGlove");
    });
    return p;
}

Picture Boot() {
    static const Picture p = Once([] {
        Sketch c({0.3f, 0.13f});
        c.Rounded({0.f, 0.f}, {0.3f, 0.13f}, 0.45f, Color::Hex(0x111418));
        return c.Done("KeeperBoot");
    });
    return p;
}

Picture Smile() {
    static const Picture p = Once([] {
        Sketch c({0.2f, 0.1f});
        c.Line({{-0.09f, 0.03f}, {-0.05f, -0.02f}, {0.f, -0.035f}, {0.05f, -0.02f}, {0.09f, 0.03f}}, 0.03f,
               Color::Hex(0x7a1f1f));
        return c.Done("Smile");
    });
    return p;
}

// Smile's curve with each y negated, on a canvas of the same size, so swapping one for the other
// does not shift the mouth.
Picture Frown() {
    static const Picture p = Once([] {
        Sketch c({0.2f, 0.1f});
        c.Line({{-0.09f, -0.03f}, {-0.05f, 0.02f}, {0.f, 0.035f}, {0.05f, 0.02f}, {0.09f, -0.03f}}, 0.03f,
               Color::Hex(0x7a1f1f));
        return c.Done("Frown");
    });
    return p;
}

Picture Brow() {
    static const Picture p = Once([] {
        Sketch c({0.1f, 0.03f});
        c.Rect({0.f, 0.f}, {0.1f, 0.03f}, Color::Hex(0x3a2210));
        return c.Done("Brow");
    });
    return p;
}

Picture JoyStars() {
    static const Picture p = Once([] {
        Sketch c({1.0f, 0.5f});
        auto star = [&c](glm::vec2 at, float r) {
            std::vector<glm::vec2> pts;
            for (int i = 0; i < 10; ++i) {
                // Ten corners, 36 degrees apart from the top, alternate between the full radius
                // and 0.42 of it, which gives five points. With r 0.2 the inner corners lie at
                // 0.084.
                const float a = 1.5708f + static_cast<float>(i) * 0.6283f;
                const float rr = i % 2 ? r * 0.42f : r;
                pts.push_back(at + glm::vec2(rr * std::cos(a), rr * std::sin(a)));
            }
            c.Polygon(pts, Color::Hex(0xffd23f));
        };
        star({-0.33f, -0.05f}, 0.16f);
        star({0.f, 0.1f}, 0.2f);
        star({0.34f, -0.06f}, 0.14f);
        return c.Done("JoyStars");
    });
    return p;
}

// The grey puffs come first and the red strokes last; the other way round, the nearly opaque puffs
// would cover the strokes.
Picture AngerPuff() {
    static const Picture p = Once([] {
        Sketch c({0.7f, 0.5f});
        c.Ellipse({-0.18f, 0.f}, {0.32f, 0.3f}, Color::Hex(0xd9dde3, 0.9f));
        c.Ellipse({0.1f, 0.08f}, {0.38f, 0.34f}, Color::Hex(0xd9dde3, 0.9f));
        c.Ellipse({0.22f, -0.08f}, {0.28f, 0.24f}, Color::Hex(0xd9dde3, 0.9f));
        // The cross-shaped vein of a cartoon temper.
        c.Line({{-0.12f, 0.12f}, {-0.02f, 0.02f}}, 0.05f, Color::Hex(0xd0282a));
        c.Line({{0.02f, 0.12f}, {-0.06f, 0.2f}}, 0.05f, Color::Hex(0xd0282a));
        c.Line({{-0.12f, -0.02f}, {-0.2f, 0.06f}}, 0.05f, Color::Hex(0xd0282a));
        return c.Done("AngerPuff");
    });
    return p;
}

Picture ShameDrop() {
    static const Picture p = Once([] {
        Sketch c({0.24f, 0.34f});
        c.Ellipse({0.f, -0.05f}, {0.22f, 0.22f}, Color::Hex(0x5dade2));
        // The triangle's base corners, 0.1 from the middle at y -0.01, fall just inside the round
        // part, about 0.102 wide there, so the two shapes join without a step.
        c.Polygon({{-0.1f, -0.01f}, {0.f, 0.17f}, {0.1f, -0.01f}}, Color::Hex(0x5dade2));
        c.Ellipse({-0.04f, -0.06f}, {0.05f, 0.08f}, Color::Hex(0xffffff, 0.7f));
        return c.Done("ShameDrop");
    });
    return p;
}

engine::SpritePtr Finger() {
    static const engine::SpritePtr s = Once([] {
        Sketch c({1.f, 1.6f});
        // The arrow of the swipe, then a hand pointing up with one finger.
        c.Polygon({{-0.18f, 0.45f}, {0.f, 0.78f}, {0.18f, 0.45f}}, Color::Hex(0xffffff, 0.9f));
        c.Rect({0.f, 0.28f}, {0.1f, 0.36f}, Color::Hex(0xffffff, 0.9f));
        // The finger covers the lower end of the arrow's shaft, which starts at 0.1 while the
        // fingertip reaches 0.23, so the arrow seems to leave the fingertip.
        c.Rounded({0.f, -0.02f}, {0.2f, 0.5f}, 0.5f, Color::Hex(0xf3d2b3));
        c.Rounded({0.05f, -0.42f}, {0.56f, 0.5f}, 0.35f, Color::Hex(0xf3d2b3));
        c.Rounded({-0.25f, -0.36f}, {0.16f, 0.3f}, 0.5f, Color::Hex(0xe8c29f));
        c.Rect({0.05f, -0.72f}, {0.5f, 0.14f}, Color::Hex(0x3d7be0));
        return c.Done("Finger").sprite;
    });
    return s;
}

// Shares the sprite of the ball in play, so the icon and the ball look alike and a change to Ball
// reaches both.
engine::SpritePtr BallIcon() {
    return Ball().sprite;
}

} // namespace Penalty::Art
