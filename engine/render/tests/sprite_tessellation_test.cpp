// Culling a sprite's shapes against the view, the triangles a renderer keeps between frames and their pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/software_rasteriser.h"
#include "engine/render/sprite_tessellation.h"

using namespace engine;

namespace {
constexpr int kW = 160, kH = 120;

SpriteShape Shape(ShapeKind kind, glm::vec2 min, glm::vec2 max, uint32_t hex) {
    SpriteShape s;
    s.kind = kind;
    s.min = min;
    s.max = max;
    s.color = Color::Hex(hex);
    return s;
}

// Shapes of every kind, some well inside the box and some at its edges, with a wide line and a ring.
SpritePtr Scenery() {
    std::vector<SpriteShape> shapes;
    for (int i = 0; i < 10; ++i) {
        const float x = 0.1f * static_cast<float>(i);
        shapes.push_back(Shape(ShapeKind::Ellipse, {x, 0.1f}, {x + 0.08f, 0.18f}, 0x3d6e35));
        shapes.push_back(Shape(ShapeKind::Rect, {x, 0.5f}, {x + 0.05f, 0.9f}, 0xc9b66b));
    }
    shapes.push_back(Shape(ShapeKind::RoundedRect, {0.3f, 0.3f}, {0.7f, 0.45f}, 0xa99a6a));
    shapes.back().radius = 0.2f;
    shapes.push_back(Shape(ShapeKind::Pie, {0.8f, 0.8f}, {1.f, 1.f}, 0xffffff));
    shapes.back().startDeg = 30.f;
    shapes.back().sweepDeg = 200.f;
    shapes.push_back(Shape(ShapeKind::Ring, {0.45f, 0.6f}, {0.6f, 0.75f}, 0x4f8fc9));
    shapes.back().radius = 0.3f;
    shapes.push_back(Shape(ShapeKind::Polygon, {}, {}, 0x8d7049));
    shapes.back().points = {{0.2f, 0.2f}, {0.35f, 0.25f}, {0.3f, 0.4f}, {0.27f, 0.3f}};
    // A wide river whose centre line runs just below the box: only its stroke reaches up into it.
    shapes.push_back(Shape(ShapeKind::Line, {}, {}, 0x4f8fc9));
    shapes.back().points = {{0.f, -0.03f}, {0.5f, -0.02f}, {1.f, -0.04f}};
    shapes.back().width = 0.08f;
    return MakeSprite("scenery", std::move(shapes));
}

// The sprite's box [-50, 50]^2 seen through a view that pans, zooms and turns.
ScreenMap View(glm::vec2 pan, float pixelsPerUnit, float degrees) {
    ScreenMap map;
    map.m = glm::translate(glm::mat4(1.f), glm::vec3(kW / 2.f + pan.x, kH / 2.f + pan.y, 0.f)) *
            glm::rotate(glm::mat4(1.f), glm::radians(degrees), glm::vec3(0, 0, 1)) *
            glm::scale(glm::mat4(1.f), glm::vec3(pixelsPerUnit, pixelsPerUnit, 1.f));
    return map;
}

const ScreenRect kView{0.f, 0.f, static_cast<float>(kW), static_cast<float>(kH)};

std::vector<Color> Pixels(const DrawList& list) {
    SoftwareRasteriser r;
    EXPECT_TRUE(r.Rasterise(list));
    std::vector<Color> out;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x)
            out.push_back(r.PixelAt(x, y));
    }
    return out;
}

// Moved triangles are the built ones plus a float offset, so a pixel whose centre lies on an edge may fall on the
// other side of it (which side depends on the processor's rounding and fused multiply-add: on arm64 one edge of the
// scenery moves by a pixel, about 60 of 19,200): an edge may shift, never an area.
void ExpectSamePixelsUpToAnEdge(const DrawList& kept, const DrawList& fresh) {
    const std::vector<Color> a = Pixels(kept), b = Pixels(fresh);
    ASSERT_EQ(a.size(), b.size());
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const bool same = std::abs(a[i].r - b[i].r) <= 2.f / 255 && std::abs(a[i].g - b[i].g) <= 2.f / 255 &&
                          std::abs(a[i].b - b[i].b) <= 2.f / 255;
        differing += same ? 0 : 1;
    }
    EXPECT_LE(differing, a.size() / 100) << differing << " of " << a.size() << " pixels differ";
}

void ExpectSameVertices(const DrawList& a, const DrawList& b) {
    ASSERT_EQ(a.Vertices().size(), b.Vertices().size());
    ASSERT_EQ(a.Indices(), b.Indices());
    for (size_t i = 0; i < a.Vertices().size(); ++i) {
        EXPECT_EQ(a.Vertices()[i].position, b.Vertices()[i].position);
        EXPECT_EQ(a.Vertices()[i].color, b.Vertices()[i].color);
    }
}
} // namespace

TEST(SpriteCulling, NeverChangesAPixelOfWhatIsInView) {
    const SpritePtr sprite = Scenery();
    std::vector<ShapeExtent> extents;
    SpriteShapeExtents(*sprite, extents);
    struct Case {
        glm::vec2 pan;
        float ppu, degrees;
    };
    const Case cases[] = {{{0, 0}, 1.f, 0.f},   {{0, 0}, 3.f, 0.f},    {{-120, 40}, 3.f, 0.f},  {{60, -150}, 3.f, 0.f},
                          {{0, 170}, 3.f, 0.f}, {{30, 20}, 2.f, 37.f}, {{-200, -200}, 4.f, 0.f}};
    size_t culledSomewhere = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pan " << c.pan.x << "," << c.pan.y << " zoom " << c.ppu);
        const ScreenMap map = View(c.pan, c.ppu, c.degrees);
        DrawList all, culled;
        all.Begin(kW, kH, Color::Black());
        culled.Begin(kW, kH, Color::Black());
        DrawSprite(all, {}, map, *sprite, {-50, -50}, {50, 50}, Color::White(), false);
        DrawSpriteCulled(culled, {}, map, *sprite, extents, {-50, -50}, {50, 50}, Color::White(), false, kView);
        EXPECT_EQ(Pixels(culled), Pixels(all));
        if (culled.Vertices().size() < all.Vertices().size())
            ++culledSomewhere;
    }
    EXPECT_GT(culledSomewhere, 0u); // the views that see part of the sprite leave the rest untessellated
}

TEST(SpriteTessellation, KeptTrianglesAreRebuiltWhenWhatShapesThemChangesAndRecolouredWhenOnlyColourDoes) {
    const SpritePtr sprite = Scenery();
    SpriteTessellation kept;
    struct Inputs {
        SpritePtr sprite;
        glm::vec2 max{50, 50};
        Color tint = Color::White();
        bool grey = false;
        ScreenMap map = View({10, 0}, 2.f, 0.f);
        ScreenRect view = kView;
    };
    auto draw = [&](const Inputs& in, DrawList& list) {
        list.Begin(kW, kH, Color::Black());
        kept.Draw(list, {}, in.map, in.sprite, {-50, -50}, in.max, in.tint, in.grey, in.view);
    };
    auto fresh = [&](const Inputs& in, DrawList& list) {
        std::vector<ShapeExtent> extents;
        SpriteShapeExtents(*in.sprite, extents);
        list.Begin(kW, kH, Color::Black());
        DrawSpriteCulled(list, {}, in.map, *in.sprite, extents, {-50, -50}, in.max, in.tint, in.grey, in.view);
    };
    Inputs in{sprite};
    DrawList a, b;
    draw(in, a);
    draw(in, b);
    EXPECT_EQ(kept.Builds(), 1);
    ExpectSameVertices(a, b);

    struct Change {
        const char* what;
        void (*apply)(Inputs&);
        bool rebuilds;
    };
    // A change of colour alone rewrites the kept colours, unless it makes shapes appear or vanish or a hairline (its
    // colour faded by its width) must follow it.
    const Change changes[] = {
        {"tint", [](Inputs& i) { i.tint = Color::Hex(0xff0000); }, false},
        {"size",
         [](Inputs& i) {
             i.max = {60, 40};
         },
         true},
        {"grey", [](Inputs& i) { i.grey = true; }, false},
        {"a half-transparent tint", [](Inputs& i) { i.tint = Color::Hex(0x40c0ff, 0.5f); }, false},
        {"a transparent tint", [](Inputs& i) { i.tint = Color::Clear(); }, true},
        {"opaque again", [](Inputs& i) { i.tint = Color::White(); }, true},
        {"shape",
         [](Inputs& i) {
             i.sprite = MakeSprite("other", {Shape(ShapeKind::Ellipse, {0, 0}, {1, 1}, 0xffffff)});
         },
         true},
        {"mapping",
         [](Inputs& i) {
             i.map = View({-30, 5}, 2.f, 10.f);
         },
         true},
        {"a larger view",
         [](Inputs& i) {
             i.view = {-100, -100, 300, 300};
         },
         true},
        {"a perspective view, kept while it stays still",
         [](Inputs& i) {
             i.map.m = glm::perspective(glm::radians(60.f), float(kW) / kH, 0.1f, 500.f) *
                       glm::translate(glm::mat4(1.f), glm::vec3(5.f, 0.f, -150.f)) *
                       glm::rotate(glm::mat4(1.f), glm::radians(40.f), glm::vec3(1, 0, 0));
             i.map.scale = {kW / 2.f, kH / 2.f};
             i.map.offset = {kW / 2.f, kH / 2.f};
         },
         true},
        {"a tint in perspective", [](Inputs& i) { i.tint = Color::Hex(0xffd020); }, false},
        {"a hairline beside a shape",
         [](Inputs& i) {
             SpriteShape hair = Shape(ShapeKind::Line, {}, {}, 0xffffff);
             hair.points = {{0.f, 0.5f}, {1.f, 0.6f}};
             hair.width = 0.002f;
             i.sprite = MakeSprite("hair", {Shape(ShapeKind::Rect, {0.2f, 0.2f}, {0.4f, 0.4f}, 0xffffff), hair});
         },
         true},
        {"a hairline's tint", [](Inputs& i) { i.tint = Color::Hex(0x00ff00); }, true},
    };
    int builds = 1;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply(in);
        draw(in, a);
        builds += c.rebuilds ? 1 : 0;
        EXPECT_EQ(kept.Builds(), builds);
        draw(in, b); // kept this time
        EXPECT_EQ(kept.Builds(), builds);
        DrawList expected;
        fresh(in, expected);
        ExpectSameVertices(a, b);               // a still frame copies the very triangles
        EXPECT_EQ(Pixels(b), Pixels(expected)); // built with a margin around the view: the same pixels in it
    }
}

TEST(SpriteTessellation, APanWithinTheMarginReusesTheTrianglesMovedAndAFartherOneRebuilds) {
    const SpritePtr sprite = Scenery();
    std::vector<ShapeExtent> extents;
    SpriteShapeExtents(*sprite, extents);
    SpriteTessellation kept;
    DrawList list, fresh;
    int builds = 0;
    // Small steps reuse the kept triangles; every few the view has left the margin and they are built again.
    for (int step = 0; step <= 40; ++step) {
        SCOPED_TRACE(step);
        const ScreenMap map = View({-3.f * static_cast<float>(step), 0.5f * static_cast<float>(step)}, 3.f, 0.f);
        list.Begin(kW, kH, Color::Black());
        kept.Draw(list, {}, map, sprite, {-50, -50}, {50, 50}, Color::White(), false, kView);
        fresh.Begin(kW, kH, Color::Black());
        DrawSpriteCulled(fresh, {}, map, *sprite, extents, {-50, -50}, {50, 50}, Color::White(), false, kView);
        ExpectSamePixelsUpToAnEdge(list, fresh);
        builds = kept.Builds();
    }
    EXPECT_GT(builds, 1);  // the pan of 120 pixels leaves the 40-pixel margin
    EXPECT_LT(builds, 20); // and most frames reuse
}

TEST(SpriteTessellation, ArtBuiltWholeWithinTheMarginIsReusedHoweverFarItPansAndArtReachingPastItIsNot) {
    // A field under a bush: both reach into any view the field is in, so nothing is ever culled.
    const SpritePtr field = MakeSprite("field", {Shape(ShapeKind::Rect, {0.f, 0.f}, {1.f, 1.f}, 0x3d6e35),
                                                 Shape(ShapeKind::Ellipse, {0.45f, 0.45f}, {0.55f, 0.55f}, 0x8d7049)});
    // The view is 160 pixels wide with a 40-pixel margin; each pans 150 pixels across it.
    struct Case {
        const char* art;
        SpritePtr sprite;
        float half; // the box is [-half, half]^2 pixels, centred in the view
        bool builtOnce;
    };
    for (const Case& c : {Case{"a cloud inside the view", Scenery(), 20.f, true},
                          Case{"a cloud reaching into the margin", Scenery(), 70.f, true},
                          Case{"scenery reaching past the margin", Scenery(), 130.f, false},
                          Case{"a field reaching past the margin, whole", field, 130.f, false}}) {
        SCOPED_TRACE(c.art);
        const SpritePtr& sprite = c.sprite;
        std::vector<ShapeExtent> extents;
        SpriteShapeExtents(*sprite, extents);
        SpriteTessellation kept;
        kept.KeepAsPicture(true); // its picture is cut to what was built: art reaching past must be built again
        DrawList list, fresh;
        for (int step = 0; step <= 30; ++step) {
            SCOPED_TRACE(step);
            const ScreenMap map = View({-5.f * static_cast<float>(step), 1.f * static_cast<float>(step)}, 1.f, 0.f);
            list.Begin(kW, kH, Color::Black());
            kept.Draw(list, {}, map, sprite, {-c.half, -c.half}, {c.half, c.half}, Color::White(), false, kView);
            fresh.Begin(kW, kH, Color::Black());
            DrawSpriteCulled(fresh, {}, map, *sprite, extents, {-c.half, -c.half}, {c.half, c.half}, Color::White(),
                             false, kView);
            ExpectSamePixelsUpToAnEdge(list, fresh);
        }
        if (c.builtOnce)
            EXPECT_EQ(kept.Builds(), 1);
        else
            EXPECT_GT(kept.Builds(), 1);
    }
}

TEST(KeptTrianglesPool, BlocksHeldAtOnceNeverOverlapAndAFreedBlockIsTakenAgain) {
    // Sizes at and around the class edges, a slab's worth in all, and one too big for the pool.
    const size_t sizes[] = {1, 63, 64, 65, 1000, 4096, 100000, 1u << 20, (1u << 20) + 1, 3u << 20};
    struct Held {
        unsigned char* p;
        size_t bytes;
        unsigned char mark;
    };
    std::vector<Held> held;
    auto take = [&](size_t bytes) {
        const auto mark = static_cast<unsigned char>(held.size() + 1);
        auto* p = static_cast<unsigned char*>(KeptTrianglesPool::Allocate(bytes));
        std::fill(p, p + bytes, mark);
        held.push_back({p, bytes, mark});
    };
    for (int round = 0; round < 3; ++round) {
        for (size_t bytes : sizes)
            take(bytes);
    }
    std::vector<Held> kept;
    for (size_t i = 0; i < held.size(); ++i) {
        if (i % 2 == 0)
            KeptTrianglesPool::Free(held[i].p, held[i].bytes);
        else
            kept.push_back(held[i]);
    }
    held = kept;
    for (size_t bytes : sizes)
        take(bytes);
    for (const Held& h : held)
        EXPECT_EQ(std::count(h.p, h.p + h.bytes, h.mark), static_cast<std::ptrdiff_t>(h.bytes)) << h.bytes;
    void* a = KeptTrianglesPool::Allocate(300);
    KeptTrianglesPool::Free(a, 300);
    void* b = KeptTrianglesPool::Allocate(260);
    EXPECT_EQ(b, a) << "the same size class, from its free list";
    KeptTrianglesPool::Free(b, 260);
    for (const Held& h : held)
        KeptTrianglesPool::Free(h.p, h.bytes);
}

TEST(SpriteTessellation, ALoneShapeOutOfViewIsNeitherBuiltNorDrawnButItsStrokeReachingInIs) {
    // A shape renderer's sprite is one shape; out of view it costs a test and no build.
    SpriteShape river = Shape(ShapeKind::Line, {}, {}, 0x4f8fc9);
    river.points = {{0.f, -0.03f}, {1.f, -0.04f}};
    river.width = 0.08f;
    SpriteShape ring = Shape(ShapeKind::Ring, {0.f, 0.f}, {1.f, 1.f}, 0x4f8fc9);
    ring.radius = 0.3f;
    struct Case {
        const char* what;
        SpriteShape shape;
        glm::vec2 pan;
        bool drawn;
    };
    // At 1 pixel a unit the box [-50, 50]^2 spans 100 pixels around the pan from the view's centre (80, 60).
    const Case cases[] = {
        {"ellipse in view", Shape(ShapeKind::Ellipse, {0, 0}, {1, 1}, 0xffffff), {0, 0}, true},
        {"ellipse right of the view", Shape(ShapeKind::Ellipse, {0, 0}, {1, 1}, 0xffffff), {140, 0}, false},
        {"ellipse below the view", Shape(ShapeKind::Ellipse, {0, 0}, {1, 1}, 0xffffff), {0, -120}, false},
        // The line's centre runs 3 to 4 units below the box, here 1 to 2 pixels above the view: only its stroke of
        // 8 reaches down into it.
        {"stroke reaching in", river, {0, 115}, true},
        {"stroke out of reach", river, {0, 140}, false},
        {"ring left of the view", ring, {-200, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SpritePtr sprite = MakeSprite("lone", {c.shape});
        const ScreenMap map = View(c.pan, 1.f, 0.f);
        SpriteTessellation kept;
        DrawList list, fresh;
        list.Begin(kW, kH, Color::Black());
        kept.Draw(list, {}, map, sprite, {-50, -50}, {50, 50}, Color::White(), false, kView);
        EXPECT_EQ(kept.Builds(), c.drawn ? 1 : 0);
        EXPECT_EQ(list.CommandCount(), c.drawn ? 1u : 0u);
        std::vector<ShapeExtent> extents;
        SpriteShapeExtents(*sprite, extents);
        fresh.Begin(kW, kH, Color::Black());
        DrawSpriteCulled(fresh, {}, map, *sprite, extents, {-50, -50}, {50, 50}, Color::White(), false, kView);
        EXPECT_EQ(Pixels(list), Pixels(fresh));
    }
}
