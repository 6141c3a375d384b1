// A real camera through Linux V4L2 (memory-mapped YUYV capture, polled without blocking). Whatever fails, opening
// the device or a capture later, is logged once and the source goes on as the synthetic picture of that name.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/device/camera_source.h"
#include "engine/device/synthetic_camera_source.h"

namespace engine {

class V4l2CameraSource final : public CameraSource {
public:
    /// `path` is the device node ("/dev/video0"); nothing is opened until Play.
    V4l2CameraSource(std::string name, std::string path, int requestedWidth = 0, int requestedHeight = 0);
    ~V4l2CameraSource() override;
    V4l2CameraSource(const V4l2CameraSource&) = delete;
    V4l2CameraSource& operator=(const V4l2CameraSource&) = delete;

    const std::string& DeviceName() const override { return _name; }
    void Play() override;
    void Stop() override;
    bool IsPlaying() const override;
    bool Update(float dt) override;
    int Width() const override;
    int Height() const override;
    int VideoRotationAngle() const override { return 0; }
    bool VideoVerticallyMirrored() const override { return false; }
    const std::vector<uint8_t>& Pixels() const override;
    uint64_t FrameIndex() const override;

    /// True once a failure has put the synthetic picture in the device's place.
    bool FellBack() const { return _fallback != nullptr; }

private:
    bool Open(std::string& why);
    void Close();
    void FallBack(const std::string& why);
    bool ReadFrame(std::string& why);

    std::string _name, _path;
    int _requestedWidth, _requestedHeight;
    int _fd = -1;
    struct Buffer {
        void* start = nullptr;
        size_t length = 0;
    };
    std::vector<Buffer> _buffers;
    bool _streaming = false;
    bool _playing = false;
    int _width = kPlaceholderSize, _height = kPlaceholderSize;
    std::vector<uint8_t> _pixels;
    uint64_t _frames = 0;
    std::unique_ptr<SyntheticCameraSource> _fallback;
};

} // namespace engine
