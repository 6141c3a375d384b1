// Synthetic camera: phone-like size reporting, frame timing, a moving picture, and a stored picture that the
// consumer's rotation and mirroring correction turns upright again.
#include "engine/device/camera_system.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/log.h"

using namespace engine;

namespace {
// At 30 frames a second one frame interval is 1/30 s, so a test that steps by 1/60 s gets a new
// frame on every second Update. The default size is not square, so a mix-up of width and height
// shows in the results.
SyntheticCameraDef Def(int w = 64, int h = 48, int angle = 0, bool mirrored = false) {
    SyntheticCameraDef d;
    d.name = "cam";
    d.nativeWidth = w;
    d.nativeHeight = h;
    d.rotationAngle = angle;
    d.verticallyMirrored = mirrored;
    d.framesPerSecond = 30.f;
    return d;
}

// Plays the source until its first frame has arrived.
void FirstFrame(CameraSource& s) {
    // The source has to be playing before it delivers anything. Ten steps of 1/60 s span five
    // frame intervals, and the loop stops at the first frame, so callers start from frame 1 and
    // not from a later one.
    s.Play();
    for (int i = 0; i < 10 && s.FrameIndex() == 0; ++i)
        s.Update(1.f / 60.f);
    // A fatal assertion leaves only this helper; the calling test carries on after a failure here.
    ASSERT_EQ(s.FrameIndex(), 1u);
}

// Pixels are RGBA, 4 bytes each, row after row from the top, so px must hold w * h * 4 bytes. At
// checks no bounds: x must lie in [0, w) and y in [0, h).
struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    std::array<uint8_t, 4> At(int x, int y) const {
        // For a picture 64 wide, pixel (2, 1) starts at byte (1 * 64 + 2) * 4 = 264.
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
};

// What a display does with the stored picture: flip vertically when mirrored, then turn clockwise by the angle.
Image Corrected(const CameraSource& s) {
    // Works on a copy of the pixels, because both steps below replace the picture. The flip must
    // come before the turns: swapping them gives another picture for angles of 90 and 270.
    Image in{s.Width(), s.Height(), s.Pixels()};
    if (s.VideoVerticallyMirrored()) {
        // Rows are read from in and written to f; flipping within one buffer this way would read
        // rows already overwritten.
        Image f = in;
        for (int y = 0; y < in.h; ++y)
            std::copy_n(&in.px[static_cast<size_t>(in.h - 1 - y) * in.w * 4], in.w * 4,
                        &f.px[static_cast<size_t>(y) * in.w * 4]);
        in = f;
    }
    // Each pass is a quarter turn that swaps width and height, so 270 takes three passes. A
    // negative angle would give no turn at all, which is why the reported angle has to lie in 0 to
    // 270.
    for (int turns = s.VideoRotationAngle() / 90; turns > 0; --turns) {
        Image r{in.h, in.w, std::vector<uint8_t>(in.px.size())};
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                // With a 64 x 48 input, r is 48 x 64: its pixel (0, 0) comes from (0, 47), the
                // bottom left corner, and its pixel (47, 0) from (0, 0).
                const auto c = in.At(y, in.h - 1 - x); // clockwise: the left column becomes the top row
                std::copy(c.begin(), c.end(), &r.px[(static_cast<size_t>(y) * r.w + x) * 4]);
            }
        in = r;
    }
    return in;
}
} // namespace

TEST(SyntheticCamera, ReportsPlaceholderSizeUntilItsFirstFrame) {
    SyntheticCameraSource cam(Def(), 1920, 1080);
    EXPECT_EQ(cam.Width(), CameraSource::kPlaceholderSize);
    EXPECT_EQ(cam.Pixels().size(), 16u * 16u * 4u);
    EXPECT_FALSE(cam.IsPlaying());
    // A whole second would cover 30 frames, so only the stopped state can hold the picture back.
    EXPECT_FALSE(cam.Update(1.f)) << "a stopped camera delivers nothing";

    cam.Play();
    EXPECT_TRUE(cam.IsPlaying());
    // 1/60 s is half an interval: nothing arrives and the placeholder size stays. The second step
    // completes the interval, and size and pixels change together with the first frame.
    EXPECT_FALSE(cam.Update(1.f / 60.f)) << "the first frame comes one frame interval after Play";
    EXPECT_EQ(cam.Height(), CameraSource::kPlaceholderSize);
    EXPECT_TRUE(cam.Update(1.f / 60.f));
    EXPECT_EQ(cam.Width(), 1920);
    EXPECT_EQ(cam.Height(), 1080);
    EXPECT_EQ(cam.FrameIndex(), 1u);
    EXPECT_EQ(cam.Pixels().size(), 1920u * 1080u * 4u);
}

TEST(SyntheticCamera, FrameSizeFollowsTheRequestOrTheDevice) {
    // Each side is settled on its own: zero or a negative request takes the device's native side,
    // and a request that is too large is cut to kMaxSize. So {-5, 99999} gives the native width 64
    // with the greatest height.
    struct Case {
        int reqW, reqH, w, h;
    } cases[] = {{0, 0, 64, 48}, {320, 240, 320, 240}, {-5, 99999, 64, SyntheticCameraSource::kMaxSize}};
    for (const auto& c : cases) {
        SyntheticCameraSource cam(Def(), c.reqW, c.reqH);
        FirstFrame(cam);
        EXPECT_EQ(cam.Width(), c.w) << c.reqW;
        EXPECT_EQ(cam.Height(), c.h) << c.reqH;
    }
}

TEST(SyntheticCamera, FramesKeepTheirRateDropWhenLateAndStopWithTheCamera) {
    SyntheticCameraSource cam(Def());
    cam.Play();
    int delivered = 0;
    for (int i = 0; i < 60; ++i)
        delivered += cam.Update(1.f / 60.f) ? 1 : 0;
    EXPECT_EQ(delivered, 30);
    // One second spans 30 intervals but counts as a single frame, taking the index from 30 to 31.
    EXPECT_TRUE(cam.Update(1.f)) << "a long frame gets the newest picture";
    EXPECT_EQ(cam.FrameIndex(), 31u) << "not a backlog of 30 frames";

    cam.Stop();
    EXPECT_FALSE(cam.Update(1.f));
    EXPECT_EQ(cam.FrameIndex(), 31u);
    EXPECT_EQ(cam.Width(), 64) << "the last size stays readable";
    // Playing again continues the count: one full interval after the restart gives frame 32, not
    // frame 1.
    cam.Play();
    cam.Update(1.f / 30.f);
    EXPECT_EQ(cam.FrameIndex(), 32u);
}

TEST(SyntheticCamera, PictureMovesAndIsOpaque) {
    SyntheticCameraSource cam(Def());
    FirstFrame(cam);
    // This has to be a copy, since the source's own pixels change with the updates below.
    const std::vector<uint8_t> first = cam.Pixels();
    for (int i = 0; i < 30; ++i)
        cam.Update(1.f / 60.f);
    const std::vector<uint8_t>& later = cam.Pixels();
    ASSERT_EQ(first.size(), later.size());
    EXPECT_NE(first, later);
    // Byte 3 of each group of four is the alpha, so the loop starts at 3 and steps by 4.
    for (size_t i = 3; i < later.size(); i += 4)
        ASSERT_EQ(later[i], 255) << "pixel " << i / 4;
}

TEST(SyntheticCamera, CorrectingForReportedRotationAndMirroringShowsThePictureUpright) {
    // The last two cases show that angles are brought into one turn: -90 is reported as 270 and
    // 450 as 90.
    struct Case {
        int angle;
        bool mirrored;
        int reported;
    } cases[] = {{0, false, 0}, {90, false, 90}, {180, false, 180}, {270, false, 270},
                 {0, true, 0},  {90, true, 90},  {-90, false, 270}, {450, true, 90}};
    for (const auto& c : cases) {
        SyntheticCameraSource cam(Def(64, 48, c.angle, c.mirrored));
        EXPECT_EQ(cam.VideoRotationAngle(), c.reported);
        FirstFrame(cam);
        const Image shown = Corrected(cam);
        // The same scene painted straight at the display's size is what the viewer must see.
        const bool sideways = c.reported % 180 != 0;
        // The stored picture stays 64 x 48 at any angle, so after 90 or 270 the viewer sees 48 x
        // 64. Both cameras are stopped at their first frame, which makes their pictures comparable
        // byte for byte.
        SyntheticCameraSource upright(Def(sideways ? 48 : 64, sideways ? 64 : 48));
        FirstFrame(upright);
        ASSERT_EQ(shown.w, upright.Width()) << c.angle;
        EXPECT_TRUE(shown.px == upright.Pixels()) << "angle " << c.angle << " mirrored " << c.mirrored;
        const auto top = shown.At(shown.w / 2, 0);
        EXPECT_EQ(top[0], 220) << "the red band marks the top";
        EXPECT_EQ(top[1], 30);
        // One of the bars, (30, 30, 120), also has a green of 30, so this check needs another bar
        // at the middle of the bottom row in the first frame.
        EXPECT_NE(shown.At(shown.w / 2, shown.h - 1)[1], 30);
    }
}

TEST(SyntheticCamera, WritingAFrameIntoATextureGivesThePixelsItHolds) {
    const SyntheticCameraDef defs[] = {Def(), Def(64, 48, 90), Def(64, 48, 0, true)};
    for (const SyntheticCameraDef& def : defs) {
        SyntheticCameraSource cam(def);
        FirstFrame(cam);
        std::vector<uint8_t> texture(static_cast<size_t>(cam.Width()) * cam.Height() * 4);
        for (int frame = 0; frame < 4; ++frame) {
            cam.WritePixels(texture); // before anything read this frame: painted straight into the texture
            // Pixels is the first read of this frame and must come after the first WritePixels; it
            // also puts the next WritePixels on the copying path.
            EXPECT_TRUE(texture == cam.Pixels()) << "angle " << def.rotationAngle << " frame " << frame;
            // Clearing the buffer keeps the pixels of the first write from passing for the second
            // one.
            std::fill(texture.begin(), texture.end(), 0);
            cam.WritePixels(texture); // after: copied from what was read
            EXPECT_TRUE(texture == cam.Pixels()) << "angle " << def.rotationAngle << " frame " << frame;
            // Two steps make one interval, so the next round starts with a frame that nothing has
            // read yet.
            for (int i = 0; i < 2; ++i)
                cam.Update(1.f / 60.f);
        }
    }
}

TEST(CameraSystem, ListsDevicesInOrderAndOpensThemByName) {
    SyntheticCameraDef back = Def(1280, 720, 90, true), front = Def(640, 480);
    back.name = "back";
    front.name = "front";
    front.isFrontFacing = true;
    CameraSystem cameras({back, front});

    const auto devices = cameras.Devices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].name, "back");
    EXPECT_FALSE(devices[0].isFrontFacing);
    EXPECT_EQ(devices[1].name, "front");
    EXPECT_TRUE(devices[1].isFrontFacing);

    auto source = cameras.Open("back", 1920, 1080);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->DeviceName(), "back");
    EXPECT_EQ(source->VideoRotationAngle(), 90);
    EXPECT_TRUE(source->VideoVerticallyMirrored());
    FirstFrame(*source);
    // The request wins over the native 1280, and the 90 degree angle does not swap the stored
    // width and height.
    EXPECT_EQ(source->Width(), 1920);

    // The capture has to exist before the failing Open, or the warning would be missed.
    LogCapture log;
    EXPECT_EQ(cameras.Open("BACK"), nullptr) << "names match exactly";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "BACK"));

    cameras.SetSyntheticDevices({});
    EXPECT_TRUE(cameras.Devices().empty());
    EXPECT_TRUE(source->Update(1.f)) << "an opened source outlives a change of the list";
}

TEST(CameraSystem, DefaultPairPutsTheBackCameraFirstAndTheFrontCameraLast) {
    const auto devices = CameraSystem().Devices();
    // Only the two ends of the list are checked, so more devices may stand between them.
    ASSERT_GE(devices.size(), 2u);
    EXPECT_FALSE(devices.front().isFrontFacing);
    EXPECT_TRUE(devices.back().isFrontFacing);
}
