/*
 * Builds small draw lists and checks the commands, vertices and indices that come out, or the
 * pixels after a software rasteriser has drawn them. A command is opened with a sort key, filled
 * by a shape helper or by hand, and closed; sorting then reorders the commands, which refer to
 * ranges in vertex and index buffers shared by the whole list. The tests cover ordering, clipping,
 * buffer reuse, the geometry of shapes, and faces that carry sort keys of their own inside one
 * command.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/render/draw_list.h"
#include "engine/render/shape_builder.h"
#include "engine/render/software_rasteriser.h"

using namespace engine;

namespace {
// The square is the same each time, so commands made here differ by their key and by the list's
// state at that moment.
void Quad(DrawList& l, SortKey k) {
    l.BeginTriangles(k);
    shapes::Rect(l, ScreenMap{}, {0, 0}, {10, 10}, Color::White());
    l.EndTriangles();
}
} // namespace

TEST(DrawList, SortsByLayerThenOrderThenFarFirstThenSubmission) {
    DrawList l;
    l.Begin(100, 100, Color::Black());
    Quad(l, {1, 0, 0.f, 0}); // layer 1
    Quad(l, {0, 5, 0.f, 1}); // order 5
    Quad(l, {0, 0, 2.f, 2}); // near
    Quad(l, {0, 0, 9.f, 3}); // far
    Quad(l, {0, 0, 2.f, 4}); // near, submitted later
    l.SortFrom(0);
    std::vector<uint32_t> seq;
    for (const auto& c : l.Commands())
        seq.push_back(c.key.seq);
    // Layer 0 comes before layer 1, and order 0 before order 5. Of the three left, depth 9 is
    // drawn first, and the two at depth 2 fall back to their sequence numbers, 2 before 4.
    EXPECT_EQ(seq, (std::vector<uint32_t>{3, 2, 4, 1, 0}));

    // Sorting from a later command leaves the ones before it, and each command moves whole, with its triangles.
    l.Begin(100, 100, Color::Black());
    const SortKey keys[] = {{0, 0, 0.f, 0}, {0, 9, 0.f, 1}, {0, 3, 0.f, 2}, {0, 1, 0.f, 3}, {0, 2, 0.f, 4}};
    std::vector<uint32_t> vertexOf;
    for (const SortKey& k : keys) {
        // Taken before the quad is added, so it is where that quad's vertices begin. Each key's
        // sequence number is its index in the array, which lets the sorted commands look their
        // start up again.
        vertexOf.push_back(static_cast<uint32_t>(l.Vertices().size()));
        Quad(l, k);
    }
    l.SortFrom(1);
    seq.clear();
    for (const auto& c : l.Commands()) {
        seq.push_back(c.key.seq);
        EXPECT_EQ(c.firstVertex, vertexOf[c.key.seq]) << "command " << c.key.seq;
    }
    // Command 0 stays in front; the others have orders 9, 3, 1 and 2, which sort to sequence
    // numbers 3, 4, 2, 1.
    EXPECT_EQ(seq, (std::vector<uint32_t>{0, 3, 4, 2, 1}));
}

TEST(DrawList, DropsEmptyCommandsAndKeepsMemoryAcrossFrames) {
    DrawList l;
    l.Begin(100, 100, Color::Black());
    l.BeginTriangles({});
    l.EndTriangles(); // nothing added
    EXPECT_EQ(l.CommandCount(), 0u);
    l.AddText({}, "", 12, FontFace::Regular, Color::White(), {0, 0});
    EXPECT_EQ(l.CommandCount(), 0u);

    for (int i = 0; i < 50; ++i)
        Quad(l, {0, 0, 0.f, l.NextSeq()});
    l.AddText({}, "Привет", 12, FontFace::Regular, Color::White(), {0, 0});
    // Read after the frame is filled, since the buffer may move while it grows.
    const auto* vertexMemory = l.Vertices().data();
    l.Begin(100, 100, Color::Black());
    EXPECT_EQ(l.CommandCount(), 0u);
    for (int i = 0; i < 50; ++i)
        Quad(l, {0, 0, 0.f, l.NextSeq()});
    EXPECT_EQ(l.Vertices().data(), vertexMemory); // same buffer: no reallocation for the same frame
}

TEST(DrawList, ClipAppliesToLaterCommandsOnly) {
    DrawList l;
    l.Begin(100, 100, Color::Black());
    Quad(l, {});
    // The rectangle is given as two corners, not as a corner and a size: the x1 checked below is
    // 50, where a width of 50 would end at 60.
    l.SetClip({10, 10, 50, 50});
    Quad(l, {});
    l.AddText({}, "a", 12, FontFace::Regular, Color::White(), {0, 0});
    l.ClearClip();
    Quad(l, {});
    ASSERT_EQ(l.CommandCount(), 4u);
    EXPECT_FALSE(l.Commands()[0].clipped);
    EXPECT_TRUE(l.Commands()[1].clipped);
    EXPECT_TRUE(l.Commands()[2].clipped);
    EXPECT_EQ(l.Commands()[2].clip.x1, 50.f);
    EXPECT_FALSE(l.Commands()[3].clipped);
    EXPECT_EQ(l.TextOf(l.Commands()[2]), "a");
}

TEST(Shapes, PolygonTriangulatesConcaveOutlinesWithoutSpill) {
    // An L shape: its area must equal the sum of its triangles' areas (no triangle outside the outline).
    const glm::vec2 l[] = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    // The starting point matters as well as the winding. A plain fan from (0,0) happens to cover
    // the L exactly, but the reversed outline starts at (0,3), where a fan would sum to 9 instead
    // of 5.
    for (bool reversed : {false, true}) {
        std::vector<glm::vec2> pts(std::begin(l), std::end(l));
        if (reversed)
            std::reverse(pts.begin(), pts.end());
        DrawList list;
        list.Begin(10, 10, Color::Black());
        list.BeginTriangles({});
        shapes::Polygon(list, ScreenMap{}, pts, Color::White());
        list.EndTriangles();
        float area = 0.f;
        const auto& v = list.Vertices();
        const auto& ix = list.Indices();
        // Six corners make 6 - 2 = 4 triangles of three indices each.
        ASSERT_EQ(ix.size(), 12u);
        for (size_t i = 0; i < ix.size(); i += 3) {
            const glm::vec2 a = v[ix[i]].position, b = v[ix[i + 1]].position, c = v[ix[i + 2]].position;
            // Half the absolute cross product, so triangles of opposite winding cannot cancel and
            // hide a spill. The L measures 3 * 1 + 1 * 2 = 5.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        }
        EXPECT_NEAR(area, 5.f, 1e-4f) << "reversed=" << reversed;
    }
}

TEST(Shapes, PointsBehindThePerspectiveViewerSkipTheShape) {
    ScreenMap map;
    // Matrices are indexed by column first, so this takes w from z, and clearing the last element
    // removes the constant 1. The points below then get w = -1 and w = 5, on either side of the
    // near limit of 0.1.
    map.m[2][3] = 1.f; // w = z
    map.m[3][3] = 0.f;
    map.nearW = 0.1f;
    DrawList list;
    list.Begin(10, 10, Color::Black());
    list.BeginTriangles({});
    const glm::vec3 pts[] = {{0, 0, -1}, {1, 0, 5}};
    shapes::Polyline3D(list, map, pts, 0.1f, Color::White(), Color::White());
    list.EndTriangles();
    // One point behind is enough to drop the whole line, and the command left without triangles
    // disappears when it is closed.
    EXPECT_EQ(list.CommandCount(), 0u);
}

TEST(Shapes, RoundedCornersAndEllipsesCoverTheirOutlineAtEveryCorner) {
    // Pixels just inside and just outside each rounded corner and around each ellipse, at every size class.
    struct Probe {
        glm::vec2 at;
        bool filled;
    };
    for (float scale : {0.25f, 1.f}) {
        SCOPED_TRACE(scale);
        // Maps the shape's own units to pixels with a margin of 20, so the probes scale along with
        // the shape.
        auto px = [scale](float x, float y) { return glm::vec2(20.f + x * scale, 20.f + y * scale); };
        DrawList list;
        list.Begin(440, 440, Color::Black());
        list.BeginTriangles({});
        shapes::RoundedRect(list, ScreenMap{}, px(0, 0), px(400, 300), 100.f * scale, Color::White());
        list.EndTriangles();
        std::vector<Probe> probes;
        const glm::vec2 centres[] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};
        for (const glm::vec2 c : centres) {
            // The diagonal from the arc's centre towards the box's corner. With a radius of 100
            // that corner is 141 away, so the probe at 125 is inside the box but outside the arc.
            const glm::vec2 out = glm::normalize(glm::vec2(c.x < 200 ? -1.f : 1.f, c.y < 150 ? -1.f : 1.f));
            probes.push_back({px(c.x + out.x * 80.f, c.y + out.y * 80.f), true});    // inside the arc
            probes.push_back({px(c.x + out.x * 125.f, c.y + out.y * 125.f), false}); // in the corner's cut
        }
        probes.push_back({px(200, 5), true});
        probes.push_back({px(5, 150), true});
        SoftwareRasteriser r;
        ASSERT_TRUE(r.Rasterise(list));
        for (const Probe& p : probes) {
            const Color c = r.PixelAt(static_cast<int>(p.at.x), static_cast<int>(p.at.y));
            EXPECT_EQ(c.r > 0.5f, p.filled) << "rounded rect at " << p.at.x << "," << p.at.y;
        }

        list.Begin(440, 440, Color::Black());
        list.BeginTriangles({});
        shapes::Ellipse(list, ScreenMap{}, px(200, 200), glm::vec2(160.f, 120.f) * scale, Color::White());
        list.EndTriangles();
        ASSERT_TRUE(r.Rasterise(list));
        for (int k = 0; k < 12; ++k) {
            const float a = static_cast<float>(k) * 3.14159265f / 6.f;
            // The gap of 15 percent leaves room for rounding to whole pixels and for flat
            // segments: at the small scale the shorter radius is 30 pixels, so the probes stay 4.5
            // pixels off the outline.
            for (const auto& [reach, filled] : {std::pair{0.85f, true}, std::pair{1.15f, false}}) {
                const glm::vec2 at = px(200.f + 160.f * reach * std::cos(a), 200.f + 120.f * reach * std::sin(a));
                const Color c = r.PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
                EXPECT_EQ(c.r > 0.5f, filled) << "ellipse at angle step " << k << " reach " << reach;
            }
        }
    }
}

TEST(DrawList, FacesKeyedOneByOneDrawAsACommandAFaceWouldInFewerCommands) {
    // Each item is a plain command (one depth) or a command of faces (depths far to near). The same items drawn
    // with a command a face are the reference: the triangles must come out in the same order, each inside its
    // command's vertex range, in no more commands than the runs of faces that nothing else comes between.
    struct Item {
        std::vector<float> depths;
        bool faces;
    };
    const struct {
        const char* what;
        std::vector<Item> items;
        // The count expected after sorting. In the interleaved case the depths alternate between
        // the items as 9, 8, 7, 6, 5.5, 5, 4, 3, so no two neighbours can share a command and
        // there are 8. With a plain command at 5 inside the run 9, 8, 2, the run splits into 9 and
        // 8, then 2, which makes 3.
        size_t commands;
    } cases[] = {
        {"apart", {{{9, 8, 7}, true}, {{6}, false}, {{5, 4}, true}}, 3},
        {"interleaved", {{{9, 7, 5, 3}, true}, {{8, 6, 4}, true}, {{5.5f}, false}}, 8},
        {"a plain command inside a run", {{{9, 8, 2}, true}, {{5}, false}}, 3},
        {"equal depths keep submission order", {{{5, 5}, true}, {{5}, true}, {{5}, false}}, 3},
        {"submitted out of order", {{{1}, false}, {{4, 3}, true}, {{9, 2}, true}}, 4},
        {"a face out of order starts a command", {{{3, 7, 5}, true}}, 2},
    };
    // Lists the x of each drawn corner in drawing order. Indices count from their command's first
    // vertex, so that offset is added before the lookup.
    auto drawn = [](const DrawList& l) {
        std::vector<float> order;
        for (const DrawCommand& c : l.Commands()) {
            for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
                EXPECT_LT(l.Indices()[i], c.vertexCount) << "an index past its command's vertices";
                order.push_back(l.Vertices()[c.firstVertex + l.Indices()[i]].position.x);
            }
        }
        return order;
    };
    for (const auto& c : cases) {
        DrawList faced, reference;
        faced.Begin(100, 100, Color::Black());
        reference.Begin(100, 100, Color::Black());
        float id = 0.f; // each face's triangle sits at its own x
        for (const Item& item : c.items) {
            if (item.faces)
                faced.BeginTriangles({});
            for (float depth : item.depths) {
                // Both lists get the same key, sequence number included, so equal depths are
                // settled alike in each.
                const SortKey key{0, 0, depth, faced.NextSeq()};
                reference.BeginTriangles(key);
                // A face joins the command opened before the loop, while a plain item opens and
                // closes its own.
                if (item.faces)
                    faced.AddFace(key);
                else
                    faced.BeginTriangles(key);
                id += 1.f;
                for (DrawList* l : {&faced, &reference}) {
                    // The index is asked of each list separately: the reference has just opened a
                    // command, while the other list may already hold earlier faces in its own.
                    const uint32_t v = l->AddVertex({id, 0}, Color::White());
                    l->AddVertex({id, 1}, Color::White());
                    l->AddVertex({id, 2}, Color::White());
                    l->AddTriangle(v, v + 1, v + 2);
                }
                reference.EndTriangles();
                if (!item.faces)
                    faced.EndTriangles();
            }
            if (item.faces)
                faced.EndTriangles();
        }
        faced.SortFrom(0);
        reference.SortFrom(0);
        // Order is compared before the count, because saving commands is worth nothing if a
        // triangle is drawn out of turn.
        EXPECT_EQ(drawn(faced), drawn(reference)) << c.what;
        EXPECT_EQ(faced.CommandCount(), c.commands) << c.what;
    }
}
