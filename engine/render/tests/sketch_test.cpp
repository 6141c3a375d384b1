// A sketch takes local units (origin at the centre, y up) and must land every measure in the sprite's unit box the
// way the sprite reads it: corners, line widths against the height, corner radii against the shorter side.
#include <gtest/gtest.h>

#include "engine/render/sketch.h"

using namespace engine;

namespace {
constexpr glm::vec2 kExtent{4.f, 2.f};
const Color kInk = Color::Hex(0x336699);

void ExpectNear(glm::vec2 got, glm::vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-6f);
    EXPECT_NEAR(got.y, want.y, 1e-6f);
}
} // namespace

TEST(Sketch, MapsLocalUnitsIntoTheUnitBox) {
    struct Case {
        const char* what;
        void (*draw)(Sketch&);
        ShapeKind kind;
        glm::vec2 min, max;
        float radius;
    };
    const Case cases[] = {
        {"a rect over the whole extent",
         [](Sketch& s) {
             s.Rect({0.f, 0.f}, kExtent, kInk);
         },
         ShapeKind::Rect,
         {0.f, 0.f},
         {1.f, 1.f},
         0.f},
        {"a rect in the top right quarter",
         [](Sketch& s) {
             s.Rect({1.f, 0.5f}, {2.f, 1.f}, kInk);
         },
         ShapeKind::Rect,
         {0.5f, 0.5f},
         {1.f, 1.f},
         0.f},
        {"a corner radius in units, against the shorter side",
         [](Sketch& s) {
             s.RoundRect({-1.f, 0.f}, {2.f, 0.5f}, 0.1f, kInk);
         },
         ShapeKind::RoundedRect,
         {0.f, 0.375f},
         {0.5f, 0.625f},
         0.2f},
        {"a corner as a share of the shorter side, kept",
         [](Sketch& s) {
             s.Rounded({0.f, 0.f}, {2.f, 1.f}, 0.5f, kInk);
         },
         ShapeKind::RoundedRect,
         {0.25f, 0.25f},
         {0.75f, 0.75f},
         0.5f},
        {"a circle by its radius",
         [](Sketch& s) {
             s.Circle({0.f, -0.5f}, 0.5f, kInk);
         },
         ShapeKind::Ellipse,
         {0.375f, 0.f},
         {0.625f, 0.5f},
         0.f},
        {"a ring's thickness against its diameter",
         [](Sketch& s) {
             s.Ring({0.f, 0.f}, 1.f, 0.5f, kInk);
         },
         ShapeKind::Ring,
         {0.25f, 0.f},
         {0.75f, 1.f},
         0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sketch sketch(kExtent);
        c.draw(sketch);
        const SpritePtr sprite = sketch.Build("s");
        ASSERT_EQ(sprite->shapes.size(), 1u);
        const SpriteShape& shape = sprite->shapes[0];
        EXPECT_EQ(shape.kind, c.kind);
        ExpectNear(shape.min, c.min);
        ExpectNear(shape.max, c.max);
        EXPECT_NEAR(shape.radius, c.radius, 1e-6f);
    }
}

TEST(Sketch, OutlinesMapPointByPointAndLinesMeasureWidthAgainstTheHeight) {
    Sketch sketch(kExtent);
    sketch.Polygon({{-2.f, -1.f}, {2.f, -1.f}, {0.f, 1.f}}, kInk).Line({{-1.f, 0.f}, {1.f, 0.f}}, 0.5f, kInk);
    const Picture picture = sketch.Done("p");
    const std::vector<SpriteShape>& shapes = picture.sprite->shapes;
    ASSERT_EQ(shapes.size(), 2u);
    ASSERT_EQ(shapes[0].points.size(), 3u);
    ExpectNear(shapes[0].points[0], {0.f, 0.f});
    ExpectNear(shapes[0].points[1], {1.f, 0.f});
    ExpectNear(shapes[0].points[2], {0.5f, 1.f});
    EXPECT_EQ(shapes[1].kind, ShapeKind::Line);
    ExpectNear(shapes[1].points[1], {0.75f, 0.5f});
    EXPECT_FLOAT_EQ(shapes[1].width, 0.25f);
    // The picture is drawn into its extent, and a user keeping the aspect keeps the extent's.
    EXPECT_EQ(picture.size, kExtent);
    EXPECT_FLOAT_EQ(picture.sprite->aspect, 2.f);
    EXPECT_EQ(picture.sprite->name, "p");
}

TEST(Sketch, TurnedRectAndStarStayWhereTheyAreAimed) {
    Sketch sketch({2.f, 2.f});
    sketch.TurnedRect({0.f, 0.f}, {1.f, 0.2f}, 90.f, kInk).Star({0.f, 0.f}, 1.f, kInk);
    const SpritePtr sprite = sketch.Build("s");
    // Turned a quarter, the long side stands upright.
    const std::vector<glm::vec2>& rect = sprite->shapes[0].points;
    ASSERT_EQ(rect.size(), 4u);
    ExpectNear(rect[0], {0.55f, 0.25f});
    ExpectNear(rect[2], {0.45f, 0.75f});
    // Five points on the radius, the first straight up, with the inner corners between them.
    const std::vector<glm::vec2>& star = sprite->shapes[1].points;
    ASSERT_EQ(star.size(), 10u);
    ExpectNear(star[0], {0.5f, 1.f});
    for (size_t i = 0; i < star.size(); ++i)
        EXPECT_NEAR(glm::length(2.f * star[i] - glm::vec2(1.f)), i % 2 ? 0.42f : 1.f, 1e-5f) << i;
}
