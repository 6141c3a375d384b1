// A V4L2 device that cannot capture (no such node, or a node that is not a camera) logs one line and shows the
// synthetic picture under the device's name; the live texture copies its frames only when asked.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/device/camera_system.h"
#include "engine/device/v4l2_camera_source.h"
#include "engine/device/webcam_texture.h"

using namespace engine;

namespace {

// Holds the capture open for as long as the object lives and reduces each entry to its text. Lines
// builds a new vector on each call, so it shows what has been logged up to that moment.
struct CapturedLog {
    LogCapture capture;
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& l : capture.Lines())
            out.push_back(l.text);
        return out;
    }
};

TEST(V4l2Fallback, AFailingDeviceLogsOnceAndPlaysTheSyntheticPicture) {
    // The two paths fail at different steps: the first has no node, so open itself fails;
    // /dev/null opens but rejects the capability query.
    for (const char* path : {"/nonexistent/video7", "/dev/null"}) {
        SCOPED_TRACE(path);
        CapturedLog log;
        V4l2CameraSource source("Desk Camera", path, 640, 480);
        EXPECT_FALSE(source.FellBack()) << "nothing is opened before Play";
        source.Play();
        EXPECT_TRUE(source.FellBack());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("Desk Camera"), std::string::npos) << log.Lines()[0];
        EXPECT_EQ(source.DeviceName(), "Desk Camera");
        // The synthetic source has made no frame yet, so the placeholder size shows until the
        // updates below.
        EXPECT_EQ(source.Width(), CameraSource::kPlaceholderSize);
        for (int i = 0; i < 5; ++i)
            source.Update(1.f / 30.f);
        EXPECT_EQ(source.Width(), 640);
        EXPECT_EQ(source.Height(), 480);
        EXPECT_EQ(source.Pixels().size(), 640u * 480u * 4u);
        source.Stop();
        // Stop keeps the synthetic source, so this Play goes straight to it and does not try the
        // path again.
        source.Play();
        EXPECT_EQ(log.Lines().size(), 1u) << "a second play does not log again";
    }
}

TEST(V4l2Fallback, TheSystemListsV4l2DevicesInsteadOfTheSyntheticOnes) {
    CameraSystem system;
    EXPECT_EQ(system.Devices().size(), 2u);
    // The node does not exist, yet it is listed: opening it is tried only at Play.
    system.SetV4l2Devices({{"USB Camera", "/nonexistent/video0"}});
    ASSERT_EQ(system.Devices().size(), 1u);
    EXPECT_EQ(system.Devices()[0].name, "USB Camera");
    CapturedLog log;
    auto source = system.Open("USB Camera", 320, 240);
    ASSERT_NE(source, nullptr);
    source->Play();
    source->Update(0.1f);
    EXPECT_EQ(source->Width(), 320);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(WebCamTexture, CopiesAFrameOnlyWhenAskedAndOnlyOnce) {
    SyntheticCameraDef def;
    def.nativeWidth = 200;
    def.nativeHeight = 100;
    // Handing the source over directly keeps CameraSystem and real hardware out of the test.
    WebCamTexture cam("Cam", std::make_unique<SyntheticCameraSource>(def));
    cam.Play();
    cam.Update(0.1f);
    EXPECT_EQ(cam.GetTexture()->Width(), 1) << "nothing copied yet";
    cam.Upload();
    EXPECT_EQ(cam.GetTexture()->Width(), 200);
    const uint64_t version = cam.GetTexture()->Version();
    cam.Upload();
    EXPECT_EQ(cam.GetTexture()->Version(), version) << "the same frame is not copied again";
    // A further step gives the source a newer frame index, which lets the next Upload through.
    cam.Update(0.1f);
    cam.Upload();
    EXPECT_GT(cam.GetTexture()->Version(), version);
}

} // namespace
