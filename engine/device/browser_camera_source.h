// The browser's camera as a camera source: the page's getUserMedia stream (web/shell/pre.js), one frame copied out
// of its video each time the video shows a new one. Built only for the web.
#pragma once
#include "engine/device/camera_source.h"

namespace engine {

class BrowserCameraSource final : public CameraSource {
public:
    /// The name the device list gives the browser's camera.
    static const std::string& Name();
    /// The player has allowed the camera (asked on the first tap); until then the list has no camera.
    static bool Allowed();

    BrowserCameraSource() = default;
    ~BrowserCameraSource() override;

    const std::string& DeviceName() const override { return Name(); }
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override { return _playing; }
    bool Update(float dt) override;
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    int VideoRotationAngle() const override { return 0; }
    bool VideoVerticallyMirrored() const override { return false; }
    const std::vector<uint8_t>& Pixels() const override { return _pixels; }
    uint64_t FrameIndex() const override { return _frames; }

private:
    bool _playing = false;
    int _width = kPlaceholderSize;
    int _height = kPlaceholderSize;
    std::vector<uint8_t> _pixels = std::vector<uint8_t>(kPlaceholderSize * kPlaceholderSize * 4, 0);
    uint64_t _frames = 0;
};

} // namespace engine
