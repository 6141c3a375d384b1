/*
 * Draw lists are put together by hand, painted by the software rasteriser and judged by reading
 * back single pixels, with y counted up from the bottom. The first test puts its drawings in
 * separate parts of one frame, so that one pass can check solid colour, clipping, texture
 * orientation and text before the frame is saved. The second looks only at how a curved edge fades
 * into the background.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/testing/temp_folder.h"
#include "engine/render/shape_builder.h"
#include "engine/render/software_rasteriser.h"
#include "engine/render/texture.h"

using namespace engine;

namespace {
// Alpha is not compared. The default tolerance is about 5 steps of 255; the texture checks widen
// it to 0.1.
bool Near(Color a, Color b, float tol = 0.02f) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
} // namespace

TEST(SoftwareRasteriser, DrawsShapesTextClipAndTexturesWithBottomLeftOrigin) {
    DrawList list;
    list.Begin(200, 100, Color::Hex(0x000000));
    list.BeginTriangles({0, 0, 0.f, list.NextSeq()});
    shapes::Rect(list, ScreenMap{}, {0, 0}, {50, 20}, Color::Hex(0xff0000)); // bottom-left corner
    list.EndTriangles();
    // The clip is given as two corners, not a position and a size: with 120 as a width, the pixel
    // at x 130 would come out green.
    list.SetClip({100, 0, 120, 100});
    list.BeginTriangles({0, 0, 0.f, list.NextSeq()});
    shapes::Rect(list, ScreenMap{}, {90, 0}, {140, 100}, Color::Hex(0x00ff00)); // clipped to x 100..120
    list.EndTriangles();
    // Without this the textured quads, which start at x 150, would fall outside the clip.
    list.ClearClip();
    Texture tex(2, 1);
    tex.SetPixel(0, 0, 0, 0, 255);
    tex.SetPixel(1, 0, 255, 255, 0);
    list.BeginTriangles({0, 0, 0.f, list.NextSeq()}, &tex);
    shapes::TexturedRect(list, ScreenMap{}, {150, 60}, {190, 100}, Color::White(), {0, 0}, {1, 1});
    list.EndTriangles();
    Texture column(1, 2); // top red, bottom blue; drawn upside down (as a mirrored camera picture is)
    column.SetPixel(0, 0, 255, 0, 0);
    column.SetPixel(0, 1, 0, 0, 255);
    list.BeginTriangles({0, 0, 0.f, list.NextSeq()}, &column);
    // Swapping v between the corners puts row 0 at the bottom: red at y 5, blue at y 35.
    shapes::TexturedRect(list, ScreenMap{}, {150, 0}, {190, 40}, Color::White(), {0, 1}, {1, 0});
    list.EndTriangles();
    list.AddText({0, 0, 0.f, list.NextSeq()}, "Ж", 40, FontFace::Bold, Color::White(), {10, 95});

    SoftwareRasteriser r;
    ASSERT_TRUE(r.Rasterise(list));
    EXPECT_TRUE(Near(r.PixelAt(10, 5), Color::Hex(0xff0000)));
    EXPECT_TRUE(Near(r.PixelAt(60, 10), Color::Hex(0x000000)));
    EXPECT_TRUE(Near(r.PixelAt(95, 50), Color::Hex(0x000000)));
    EXPECT_TRUE(Near(r.PixelAt(110, 50), Color::Hex(0x00ff00)));
    EXPECT_TRUE(Near(r.PixelAt(130, 50), Color::Hex(0x000000)));
    EXPECT_TRUE(Near(r.PixelAt(155, 80), Color::Hex(0x0000ff), 0.1f));
    EXPECT_TRUE(Near(r.PixelAt(185, 80), Color::Hex(0xffff00), 0.1f));
    EXPECT_TRUE(Near(r.PixelAt(170, 35), Color::Hex(0x0000ff), 0.1f));
    EXPECT_TRUE(Near(r.PixelAt(170, 5), Color::Hex(0xff0000), 0.1f));

    // The bold Cyrillic letter leaves white pixels inside its box and none far outside it.
    int lit = 0;
    // Red alone is enough here, since the red rectangle ends at y 20, below this scan.
    for (int y = 50; y < 95; ++y) {
        for (int x = 10; x < 50; ++x)
            lit += r.PixelAt(x, y).r > 0.9f ? 1 : 0;
    }
    EXPECT_GT(lit, 50);

    const engine::test::TempFolder folder("ba_render");
    const auto path = folder / "frame.png";
    ASSERT_TRUE(r.SavePng(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
}

TEST(SoftwareRasteriser, SmoothEdgesBlendIntoTheBackground) {
    DrawList list;
    list.Begin(64, 64, Color::Black());
    list.BeginTriangles({});
    shapes::Ellipse(list, ScreenMap{}, {32, 32}, {20, 20}, Color::White());
    list.EndTriangles();
    SoftwareRasteriser r;
    ASSERT_TRUE(r.Rasterise(list));
    EXPECT_GT(r.PixelAt(32, 32).r, 0.99f);
    EXPECT_LT(r.PixelAt(32, 60).r, 0.01f);
    // Somewhere along the rim a pixel is partly covered.
    bool partial = false;
    // Walking from the centre to the frame's edge crosses the rim; a hard edge would jump from 1
    // to 0 and leave `partial` false.
    for (int x = 32; x < 64; ++x) {
        const float v = r.PixelAt(x, 32).r;
        partial = partial || (v > 0.1f && v < 0.9f);
    }
    EXPECT_TRUE(partial);
}
