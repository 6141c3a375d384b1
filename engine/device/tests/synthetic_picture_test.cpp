// The synthetic camera's picture brought forward from an earlier frame equals the picture painted whole, and a
// camera texture fed frame after frame holds each frame as the camera reads it.
#include "engine/device/synthetic_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/device/synthetic_camera_source.h"
#include "engine/device/webcam_texture.h"

using namespace engine;

namespace {

TEST(SyntheticPicture, EachBarPixelShowsTheBarItsScrolledPlaceFallsIn) {
    // A pixel of a bar row shows bar floor(8 u) of eight, u its place in the row scrolled by t * w / 8: every pixel
    // of one bar, in every picture, has that bar's colour, and no two bars share one. Checked on the bottom row,
    // clear of the ball.
    const struct {
        int w, h;
        double t;
    } cases[] = {{1920, 1080, 2.0},   {1920, 1080, 2.0 + 1.0 / 30},
                 {1920, 1080, 13.37}, {37, 23, 0.9},
                 {37, 23, 4.1},       {7, 20, 0.3},
                 {640, 480, 0.0},     {641, 480, 123.456}};
    SyntheticPicture picture;
    uint32_t colours[8] = {};
    for (const auto& c : cases) {
        std::vector<uint8_t> px;
        picture.Paint(px, c.w, c.h, c.t);
        const double shift = std::fmod(c.t * c.w / 8.0, static_cast<double>(c.w));
        const uint8_t* row = &px[static_cast<size_t>(c.h - 1) * c.w * 4];
        int wrong = 0;
        for (int x = 0; x < c.w; ++x) {
            const double u = std::fmod(x + shift, static_cast<double>(c.w)) / c.w;
            const int bar = std::min(static_cast<int>(u * 8), 7);
            uint32_t colour;
            std::memcpy(&colour, row + x * 4, 4);
            if (!colours[bar] && std::find(std::begin(colours), std::end(colours), colour) == std::end(colours))
                colours[bar] = colour;
            wrong += colours[bar] != colour;
        }
        EXPECT_EQ(wrong, 0) << c.w << "x" << c.h << " at " << c.t;
    }
}

TEST(SyntheticPicture, BroughtForwardEqualsPaintedWhole) {
    const struct {
        int w, h;
        double from, to;
    } cases[] = {
        {1920, 1080, 2.0, 2.0 + 1.0 / 30}, // the next frame of a full-HD camera
        {64, 48, 0.5, 0.5 + 1.0 / 30},
        {64, 48, 0.1, 5.3},  // frames dropped: the ball jumps clear of its old place, the bars wrap
        {64, 48, 3.0, 1.0},  // backwards
        {48, 64, 7.7, 7.75}, // portrait: the ball's size follows the narrow side
        {8, 8, 0.4, 0.45},   // the smallest ball reaches into the top band
        {8, 8, 2.3, 2.4},
        {3, 2, 1.0, 1.1},
        {1, 1, 0.0, 0.7},
    };
    SyntheticPicture picture, reference;
    for (const auto& c : cases) {
        std::vector<uint8_t> held, whole;
        picture.Paint(held, c.w, c.h, c.from);
        picture.Repaint(held, c.w, c.h, c.from, c.to);
        reference.Paint(whole, c.w, c.h, c.to);
        ASSERT_EQ(held.size(), whole.size());
        size_t wrong = 0;
        for (size_t i = 0; i < held.size(); ++i)
            wrong += held[i] != whole[i];
        EXPECT_EQ(wrong, 0u) << c.w << "x" << c.h << " from " << c.from << " to " << c.to;
    }
}

TEST(SyntheticPicture, AStreamOfFramesInATextureMatchesTheCamera) {
    // Upright (brought forward in place) and turned (written whole): each upload holds the frame the camera shows.
    for (int angle : {0, 90}) {
        SyntheticCameraDef def;
        def.nativeWidth = 96;
        def.nativeHeight = 54;
        def.rotationAngle = angle;
        auto source = std::make_unique<SyntheticCameraSource>(def);
        const SyntheticCameraSource& camera = *source;
        WebCamTexture texture("Cam", std::move(source));
        texture.Play();
        const float steps[] = {0.04f, 1.f / 30, 1.f / 30, 0.25f, 1.f / 30, 2.f};
        for (float dt : steps) {
            texture.Update(dt);
            texture.Upload();
            EXPECT_TRUE(texture.GetTexture()->Pixels() == camera.Pixels())
                << "angle " << angle << " at " << camera.PictureTime() << " s";
        }
    }
}

} // namespace
