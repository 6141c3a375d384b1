// The painter leaves out triangles wholly outside the frame or their clip, and only those: a triangle reaching in
// across any edge is drawn.
#include <gtest/gtest.h>

#include <array>

#include "engine/render/software_rasteriser.h"

using namespace engine;

TEST(SdlPainter, TrianglesReachingInAcrossAnyEdgeAreDrawn) {
    // Each triangle lies mostly outside the 100x100 frame (or, clipped, outside its clip), with one corner inside
    // at `inside`.
    struct Case {
        const char* edge;
        std::array<glm::vec2, 3> corners;
        glm::ivec2 inside;
        bool clipped;
    };
    const Case cases[] = {
        {"left", {{{-300, 0}, {-300, 100}, {20, 50}}}, {3, 50}, false},
        {"right", {{{400, 0}, {400, 100}, {80, 50}}}, {97, 50}, false},
        {"bottom", {{{0, -300}, {100, -300}, {50, 20}}}, {50, 3}, false},
        {"top", {{{0, 400}, {100, 400}, {50, 80}}}, {50, 97}, false},
        {"a clip's left", {{{-300, 0}, {-300, 100}, {45, 50}}}, {32, 50}, true},
        {"a clip's top", {{{0, 400}, {100, 400}, {50, 55}}}, {50, 67}, true},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.Begin(100, 100, Color::Black());
        if (c.clipped)
            list.SetClip({30, 30, 70, 70});
        list.BeginTriangles({0, 0, 0.f, list.NextSeq()});
        for (const glm::vec2& p : c.corners)
            list.AddVertex(p, Color::White());
        list.AddTriangle(0, 1, 2);
        list.EndTriangles();
        SoftwareRasteriser raster;
        ASSERT_TRUE(raster.Rasterise(list));
        EXPECT_GT(raster.PixelAt(c.inside.x, c.inside.y).r, 0.9f) << c.edge;
    }
}
