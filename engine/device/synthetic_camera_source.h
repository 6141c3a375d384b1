// A camera that paints a moving test picture: what desktops, headless runs and every test see, since these
// machines have no camera device. It reports size, rotation and mirroring as a configured phone camera would.
#pragma once
#include <string>

#include "engine/device/camera_source.h"
#include "engine/device/picture_ahead.h"
#include "engine/device/synthetic_picture.h"

namespace engine {

/// The behaviour of one synthetic camera device.
struct SyntheticCameraDef {
    std::string name = "Synthetic Camera";
    bool isFrontFacing = false;
    /// Frame size when the caller requests none.
    int nativeWidth = 1280;
    int nativeHeight = 720;
    /// Reported as the video's rotation angle (degrees, clockwise) and vertical mirroring.
    int rotationAngle = 0;
    bool verticallyMirrored = false;
    float framesPerSecond = 30.f;
};

class SyntheticCameraSource final : public CameraSource {
public:
    /// Sizes above kMaxSize or below 1 are clamped; 0 or less means "the device's native size".
    static constexpr int kMaxSize = 4096;
    SyntheticCameraSource(SyntheticCameraDef def, int requestedWidth = 0, int requestedHeight = 0);

    const std::string& DeviceName() const override { return _def.name; }
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override { return _playing; }
    bool Update(float dt) override;
    int Width() const override;
    int Height() const override;
    int VideoRotationAngle() const override { return _def.rotationAngle; }
    bool VideoVerticallyMirrored() const override { return _def.verticallyMirrored; }
    const std::vector<uint8_t>& Pixels() const override;
    /// An upright frame is painted straight into `out`.
    void WritePixels(std::vector<uint8_t>& out) const override;
    /// An upright frame over the one written before rewrites only what moved: the bars' edges and the ball. The
    /// next frame is then painted ahead on a thread of the camera's, and the next call swaps it in when it is due.
    void WritePixelsOver(std::vector<uint8_t>& out, uint64_t heldFrame) const override;
    uint64_t FrameIndex() const override { return _frames; }

    /// Seconds of picture time shown by the latest frame (the pattern is a pure function of it): the time it was
    /// due on the camera's own beat of frames since the first Play.
    double PictureTime() const { return _pictureTime; }

private:
    void Paint() const;
    bool Upright() const { return _frames > 0 && _def.rotationAngle == 0 && !_def.verticallyMirrored; }

    SyntheticCameraDef _def;
    int _width;
    int _height;
    bool _playing = false;
    double _clock = 0.0;       // unscaled seconds since the first Play
    double _nextFrameAt = 0.0; // when the next frame is due
    double _pictureTime = 0.0;
    uint64_t _frames = 0;
    // Painting a full-HD frame costs milliseconds, so it happens only when someone reads the pixels.
    mutable std::vector<uint8_t> _pixels;
    mutable std::vector<uint8_t> _upright; // the unturned picture, kept between frames
    mutable uint64_t _paintedFrame = 0;
    mutable SyntheticPicture _picture;
    // The frame WritePixelsOver last wrote, and its picture time, to bring a texture that holds it forward.
    mutable uint64_t _writtenFrame = 0;
    mutable double _writtenTime = 0.0;
    mutable PictureAhead _ahead;
};

} // namespace engine
