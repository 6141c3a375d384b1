// The synthetic camera's picture brought forward from an earlier frame equals the picture painted whole, and a
// camera texture fed frame after frame holds each frame as the camera reads it.
#include "engine/device/synthetic_picture.h"

#include <gtest/gtest.h>

#include "engine/device/synthetic_camera_source.h"
#include "engine/device/webcam_texture.h"

using namespace engine;

namespace {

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
