/*
 * Builds small worlds of shape, text, line and mesh renderers, has the render service turn them
 * into a DrawList, and checks the commands and vertices without rasterising anything. Most tests
 * share a fixture that holds the world, the list and one camera. They change components or the
 * object tree, build the list again and compare it with positions worked out by hand or with a
 * freshly made renderer. The mesh builder test needs no world and checks the geometry itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_service.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/testing/same_triangles.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {
// GoogleTest makes a new fixture for each test, so changes to the camera or the world do not carry
// over. The camera sits at z -10 and looks towards +z, so a larger z is farther away. The expected
// numbers rest on a 1280x720 frame with its centre at x 640 and, unless a test changes it, an
// orthographic half-height of 5 units.
struct Scene2D : ::testing::Test {
    test::TestWorld world;
    DrawList list;
    // Owned by its scene object in the world; the fixture only points at it.
    Camera* camera = nullptr;
    void SetUp() override {
        auto& cam = world.CreateObject("Main Camera");
        cam.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
    }
    ShapeRenderer& Shape(const char* name, glm::vec3 pos, int order = 0) {
        auto& o = world.CreateObject(name);
        o.GetTransform().SetLocalPosition(pos);
        auto& s = o.AddComponent<ShapeRenderer>();
        s.sortingOrder = order;
        return s;
    }
    // Screen x of each drawn command's first vertex, in draw order.
    std::vector<float> DrawnX() {
        // Each build starts the list over, so one list serves many builds and the counts do not
        // add up.
        RenderService::Of(world).BuildDrawList(list);
        std::vector<float> xs;
        for (const auto& c : list.Commands()) {
            // Text commands are passed over. For the rectangles used here the first vertex lies on
            // the left edge, which is what callers compare with.
            if (c.kind == DrawKind::Triangles)
                xs.push_back(std::round(list.Vertices()[c.firstVertex].position.x));
        }
        return xs;
    }
};
} // namespace

TEST_F(Scene2D, OrderThenDistanceDecidesWhatIsDrawnLast) {
    Shape("near", {-2, 0, 0}).size = {1, 1};
    Shape("far", {0, 0, 5}).size = {1, 1};
    Shape("front", {2, 0, 9}, 1).size = {1, 1};
    const auto xs = DrawnX();
    ASSERT_EQ(xs.size(), 3u);
    // Half the frame height over the half-height in units: 72 pixels a unit. A shape one unit wide
    // at x 0 therefore starts at 640 - 36 = 604, the one at -2 at 460 and the one at 2 at 748. The
    // tolerance of 1.5 pixels leaves room for rounding and edge smoothing.
    const float ppu = 360.f / 5.f;
    EXPECT_NEAR(xs[0], 640 + (0 - 0.5f) * ppu, 1.5f);  // far
    EXPECT_NEAR(xs[1], 640 + (-2 - 0.5f) * ppu, 1.5f); // near
    EXPECT_NEAR(xs[2], 640 + (2 - 0.5f) * ppu, 1.5f);  // higher sorting order, though farthest
}

TEST_F(Scene2D, InactiveDisabledAndCulledRenderersAreSkipped) {
    Shape("a", {0, 0, 0});
    // This one switches off the whole object, the next only its component; both must keep the
    // shape out of the list.
    Shape("hidden", {1, 0, 0}).GetSceneObject().SetActive(false);
    Shape("disabled", {2, 0, 0}).SetEnabled(false);
    auto& layered = Shape("layer5", {3, 0, 0});
    layered.renderLayer = 5;
    EXPECT_EQ(DrawnX().size(), 2u);
    // Clears bit 5 alone, so the shape on layer 5 goes and "a" on the default layer stays.
    camera->cullingMask = ~(1u << 5);
    EXPECT_EQ(DrawnX().size(), 1u);
    // With its only camera disabled the world draws nothing.
    camera->SetEnabled(false);
    EXPECT_EQ(DrawnX().size(), 0u);
}

TEST_F(Scene2D, RenderersDrawInTreeOrderThroughEveryChangeOfTheTree) {
    // Equal sorting keys: the order is the walk's (objects before children, components in order). Each shape is
    // told apart by its left edge on screen.
    std::vector<std::pair<std::string, float>> edges;
    // Places the object in world space, so b1 lands at x 0 although its parent is at -2, and notes
    // where the left edge should appear: for "b wide", 640 + (-2 - 1.5) * 72 = 388. Adding a
    // second shape to an object must repeat its x, or the first shape and the children would move
    // away from their noted edges.
    auto add = [&](SceneObject& o, const std::string& name, float x, float width) -> ShapeRenderer& {
        o.GetTransform().SetPosition({x, 0, 0});
        auto& s = o.AddComponent<ShapeRenderer>();
        s.size = {width, 1};
        edges.emplace_back(name, 640 + (x - width / 2) * 72.f);
        return s;
    };
    // Turns the drawn x positions back into names. The noted edges must stay more than 3 pixels
    // apart, or one shape would match two names; here the closest are 72 apart. Entries of
    // destroyed shapes stay in the table and match nothing once they are no longer drawn.
    auto drawn = [&] {
        std::string names;
        for (float x : DrawnX()) {
            for (const auto& [name, edge] : edges) {
                if (std::abs(edge - x) < 1.5f)
                    names += (names.empty() ? "" : " ") + name;
            }
        }
        return names;
    };
    SceneObject& a = world.CreateObject("a");
    add(a, "a", -4, 1);
    SceneObject& b = world.CreateObject("b");
    ShapeRenderer& bShape = add(b, "b", -2, 1);
    SceneObject& b1 = b.CreateChild("b1");
    add(b1, "b1", 0, 1);
    SceneObject& c = world.CreateObject("c");
    add(c, "c", 4, 1);
    EXPECT_EQ(drawn(), "a b b1 c");

    bShape.SetEnabled(false);
    EXPECT_EQ(drawn(), "a b1 c") << "a disabled renderer is not drawn";
    bShape.SetEnabled(true);
    EXPECT_EQ(drawn(), "a b b1 c") << "enabled again, it draws in its place in the tree";
    c.SetSiblingIndex(0);
    EXPECT_EQ(drawn(), "c a b b1");
    // Keeping the world position leaves a's left edge where it was noted, so only its place in the
    // order changes: it now follows its new parent b1.
    a.GetTransform().SetParent(&b1.GetTransform(), true);
    EXPECT_EQ(drawn(), "c b b1 a");
    // Hides b together with everything below it: b1 and also a, which now hangs under b1.
    b.SetActive(false);
    EXPECT_EQ(drawn(), "c");
    b.SetActive(true);
    EXPECT_EQ(drawn(), "c b b1 a");
    ShapeRenderer& wide = add(b, "b wide", -2, 3);
    EXPECT_EQ(drawn(), "c b b wide b1 a") << "a second renderer follows the first on its object";
    // Takes a along as b1's child. No frame is stepped before the next check, so the build itself
    // has to leave out objects that are marked but not yet removed.
    Destroy(b1);
    EXPECT_EQ(drawn(), "c b b wide") << "destroyed objects are not drawn, even before the sweep";
    Destroy(wide);
    // Lets the world sweep out what was destroyed, so the order is also checked after the real
    // removal.
    world.StepFrame();
    EXPECT_EQ(drawn(), "c b");
    world.Scenes().DontDestroyOnLoad(b);
    EXPECT_EQ(drawn(), "b c") << "the surviving scene is walked first";
}

TEST_F(Scene2D, TextRendererDrawsAtTheProjectedPixelSize) {
    auto& o = world.CreateObject("Label");
    auto& t = o.AddComponent<TextRenderer>();
    t.text = "Счёт 10";
    t.fontSize = 0.5f; // 5 units = 360 px, so 0.5 units = 36 px
    RenderService::Of(world).BuildDrawList(list);
    ASSERT_EQ(list.CommandCount(), 1u);
    const auto& c = list.Commands()[0];
    EXPECT_EQ(c.kind, DrawKind::Text);
    EXPECT_EQ(c.pixelSize, 36);
    EXPECT_EQ(list.TextOf(c), "Счёт 10");
}

TEST_F(Scene2D, LineRendererSpansItsPoints) {
    auto& l = world.CreateObject("Line").AddComponent<LineRenderer>();
    l.positions = {{-1, 0, 0}, {1, 0, 0}};
    l.width = 0.5f;
    RenderService::Of(world).BuildDrawList(list);
    ASSERT_EQ(list.CommandCount(), 1u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : list.Vertices()) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        // Height is measured on opaque vertices only, because the faded rim would widen it. The x
        // range takes in every vertex, so it also shows that the ends do not stick out past the
        // two points.
        if (v.color.a > 0.99f) {
            minY = std::min(minY, v.position.y);
            maxY = std::max(maxY, v.position.y);
        }
    }
    EXPECT_NEAR(minX, 640 - 72, 0.5f);
    EXPECT_NEAR(maxX, 640 + 72, 0.5f);
    EXPECT_NEAR(maxY - minY, 36 - 1, 0.5f); // full-colour core; a pixel of fade outside it
}

TEST_F(Scene2D, MeshShowsOnlyFacesTowardTheCameraPaintedFarToNear) {
    auto& o = world.CreateObject("Box");
    auto& m = o.AddComponent<MeshRenderer>();
    m.mesh = Mesh::Box({2, 2, 2});
    RenderService::Of(world).BuildDrawList(list);
    ASSERT_EQ(list.CommandCount(), 1u);
    EXPECT_EQ(list.Commands()[0].indexCount, 6u); // face-on: only the -z face

    // In perspective and turned about two axes the box shows three faces: 3 faces * 2 triangles *
    // 3 indices = 18.
    camera->projection = Projection::Perspective;
    o.GetTransform().SetLocalEulerAngles({30, 40, 0});
    RenderService::Of(world).BuildDrawList(list);
    ASSERT_EQ(list.CommandCount(), 1u);
    EXPECT_EQ(list.Commands()[0].indexCount, 18u); // three faces of a turned box
}

TEST_F(Scene2D, MeshesWhollyOutsideThePerspectiveViewAddNothing) {
    // 60 degrees vertical: at distance 10 the view reaches y = +-5.8. A box of 2 reaches 1.7 from its centre.
    camera->projection = Projection::Perspective;
    auto& o = world.CreateObject("Box");
    auto& m = o.AddComponent<MeshRenderer>();
    m.mesh = Mesh::Box({2, 2, 2});
    m.sortTrianglesWithFrame = true;
    struct Case {
        glm::vec3 position;
        float scale;
        bool drawn;
    };
    // Distances count from the camera at z -10, so z -20 is 10 units behind it. At z 30 the
    // distance is 40 and the view reaches 40 * tan(30) = 23.1 up and, at 16:9, about 41 sideways,
    // which leaves x -60 outside. At scale 4 the box at y 9 reaches down to y 5 and is seen again.
    const Case cases[] = {
        {{0, 0, 0}, 1, true},     {{0, 6.5f, 0}, 1, true}, // straddles the top edge
        {{0, 9, 0}, 1, false},    {{0, 9, 0}, 4, true},    // scaled up, it reaches into the view again
        {{40, 0, 0}, 1, false},   {{0, 0, -20}, 1, false}, // behind the camera
        {{-60, 0, 30}, 1, false},                          // past the left side, far off
    };
    for (const Case& c : cases) {
        o.GetTransform().SetLocalPosition(c.position);
        o.GetTransform().SetLocalScale(glm::vec3(c.scale));
        RenderService::Of(world).BuildDrawList(list);
        EXPECT_EQ(list.CommandCount() > 0, c.drawn) << c.position.x << "," << c.position.y << "," << c.position.z;
    }
}

TEST(Mesh, BuildersShareEachPointAndWindEveryTriangleOutward) {
    struct Case {
        const char* name;
        MeshPtr mesh;
        size_t positions; // 0: not checked
        size_t triangles;
    };
    // A cylinder of 8 sides has 9 points in each ring and a centre for each cap, 2 * 9 + 2 = 20,
    // and 16 side triangles plus 8 for each cap, 32 in all.
    const Case cases[] = {
        {"box", Mesh::Box({2, 3, 4}), 8, 12},
        {"cylinder", Mesh::Frustum(1, 1, 2, 8), 2 * 9 + 2, 4 * 8},
        {"cone", Mesh::Frustum(1, 0, 2, 8), 0, 3 * 8}, // its tip keeps the points that differ in the sign of 0
        {"sphere", Mesh::Sphere(1, 4, 6), 0, 6 * 6},
    };
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        if (c.positions > 0) {
            EXPECT_EQ(m.positions.size(), c.positions) << c.name;
        }
        // `triangles` is a flat list of indices, three to a triangle.
        ASSERT_EQ(m.triangles.size(), 3 * c.triangles) << c.name;
        for (size_t i = 0; i < m.positions.size(); ++i) {
            for (size_t j = i + 1; j < m.positions.size(); ++j) {
                // Compares bytes rather than values, so 0 and -0 count as different points
                // although == would call them equal.
                EXPECT_NE(std::memcmp(&m.positions[i], &m.positions[j], sizeof(glm::vec3)), 0)
                    << c.name << " positions " << i << " and " << j << " are the same point";
            }
        }
        const glm::vec3 centre = m.Center();
        for (size_t t = 0; t < m.triangles.size(); t += 3) {
            const glm::vec3 a = m.positions[m.triangles[t]], b = m.positions[m.triangles[t + 1]],
                            d = m.positions[m.triangles[t + 2]];
            // All these solids are convex with the centre inside, so a triangle winds outward
            // exactly when its normal points the same way as the line from the centre to the
            // triangle's middle. Triangles without area have no usable normal and are skipped.
            const glm::vec3 n = glm::cross(b - a, d - a);
            if (glm::length(n) > 1e-6f) { // a cone's sides meet in its tip
                EXPECT_GT(glm::dot(n, (a + b + d) / 3.f - centre), 0.f) << c.name << " triangle " << t / 3;
            }
        }
    }
}

TEST_F(Scene2D, MeshesSortedByTriangleInterleaveWithEachOther) {
    // Two long slabs crossing in an X: each has triangles in front of the other's, so a painter that sorts whole
    // meshes gets one of them wrong. Sorted a triangle at a time, the draw order switches mesh more than once.
    camera->projection = Projection::Perspective;
    auto slab = [&](const char* name, float yaw, Color c) {
        auto& o = world.CreateObject(name);
        o.GetTransform().SetLocalPosition({0, 0, 10});
        o.GetTransform().SetLocalEulerAngles({0, yaw, 0});
        auto& m = o.AddComponent<MeshRenderer>();
        m.mesh = Mesh::Box({8, 1, 0.2f});
        m.color = c;
        // The switches below are counted by the red channel, so each slab has to keep a single red
        // value over all its faces; shading that differed by face would count as a change of mesh.
        m.ambient = 1.f;
        m.sortTrianglesWithFrame = true;
    };
    slab("a", 40.f, Color::Hex(0xff0000));
    slab("b", -40.f, Color::Hex(0x0000ff));
    RenderService::Of(world).BuildDrawList(list);
    ASSERT_GT(list.CommandCount(), 4u) << "the meshes take turns";
    // Infinity lets the first command pass the depth check, and the -1 below, which no colour has,
    // keeps it from counting as a switch.
    float last = std::numeric_limits<float>::infinity();
    int switches = 0;
    float lastRed = -1.f;
    for (const auto& c : list.Commands()) {
        EXPECT_LE(c.key.depth, last) << "far before near over both meshes";
        last = c.key.depth;
        const float red = list.Vertices()[c.firstVertex].color.r;
        if (lastRed >= 0.f && red != lastRed)
            ++switches;
        lastRed = red;
    }
    // Painting one whole mesh and then the other would give exactly one switch.
    EXPECT_GE(switches, 2);
}

TEST_F(Scene2D, KeptShapeTrianglesFollowEveryChangeOfTheShapeAndItsPlace) {
    // After each change the kept renderer must draw what a renderer that never drew draws with the same fields.
    camera->orthographicSize = 6.f;
    ShapeRenderer& kept = Shape("kept", {1, 0.5f, 0});
    kept.kind = ShapeKind::RoundedRect;
    kept.radius = 0.2f;
    kept.size = {2, 1};
    // Returns a copy, since the next build overwrites the list's vertices.
    auto drawn = [&] {
        RenderService::Of(world).BuildDrawList(list);
        return std::vector<Vertex>(list.Vertices().begin(), list.Vertices().end());
    };
    struct Case {
        const char* what;
        std::function<void(ShapeRenderer&)> change;
    };
    // The changes run in this order on the same renderer and add up, so some depend on earlier
    // ones: the sweep matters because the kind has just become Pie, and the moved point needs the
    // polygon set before it.
    const Case cases[] = {
        {"colour", [](ShapeRenderer& s) { s.color = Color::Hex(0x3366cc); }},
        {"size",
         [](ShapeRenderer& s) {
             s.size = {3, 1.5f};
         }},
        {"pivot",
         [](ShapeRenderer& s) {
             s.pivot = {0, 0};
         }},
        {"radius", [](ShapeRenderer& s) { s.radius = 0.45f; }},
        {"kind", [](ShapeRenderer& s) { s.kind = ShapeKind::Pie; }},
        {"angles", [](ShapeRenderer& s) { s.sweepDeg = 120.f; }},
        {"points",
         [](ShapeRenderer& s) {
             s.kind = ShapeKind::Polygon;
             s.points = {{0, 0}, {1, 0}, {0.5f, 1}};
         }},
        {"a point moved",
         [](ShapeRenderer& s) {
             // Edits a point in place: the number of points stays the same, so a check of the size
             // alone would miss it.
             s.points[2] = {0.9f, 1};
         }},
        {"width",
         [](ShapeRenderer& s) {
             s.kind = ShapeKind::Line;
             s.width = 0.3f;
         }},
        {"a move across the view",
         [](ShapeRenderer& s) {
             s.Node().Translate({0.5f, -0.25f, 0});
         }},
        {"a turn",
         [](ShapeRenderer& s) {
             s.Node().Rotate({0, 0, 30});
         }},
        {"a zoom of the camera", [this](ShapeRenderer&) { camera->orthographicSize = 4.f; }},
    };
    // Draws once before the first change, so that the renderer already holds triangles which the
    // change has to make stale.
    drawn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(kept);
        const std::vector<Vertex> got = drawn();
        drawn(); // and again, from what it kept
        const std::vector<Vertex> again(list.Vertices().begin(), list.Vertices().end());
        // Hidden while the fresh one draws, otherwise the list would hold the triangles of both.
        kept.GetSceneObject().SetActive(false);
        auto& o = world.CreateObject("fresh");
        // Local values are enough because both objects are roots.
        o.GetTransform().SetLocalPosition(kept.Node().LocalPosition());
        o.GetTransform().SetLocalRotation(kept.Node().LocalRotation());
        auto& fresh = o.AddComponent<ShapeRenderer>();
        // A field that affects the shape has to be copied here too; left at its default, the fresh
        // renderer would draw something else as soon as a case changed that field.
        fresh.kind = kept.kind;
        fresh.size = kept.size;
        fresh.pivot = kept.pivot;
        fresh.color = kept.color;
        fresh.radius = kept.radius;
        fresh.startDeg = kept.startDeg;
        fresh.sweepDeg = kept.sweepDeg;
        fresh.width = kept.width;
        fresh.points = kept.points;
        const std::vector<Vertex> want = drawn();
        // Destroyed objects are left out of the very next build, so the next case sees the kept
        // shape alone without stepping a frame.
        Destroy(o);
        kept.GetSceneObject().SetActive(true);
        test::ExpectSameTriangles(got, want);
        test::ExpectSameTriangles(again, want);
    }
}
