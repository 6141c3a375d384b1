// The list of camera devices and the way to open one: the V4L2 devices found under /dev/video*, or the synthetic
// pair with its test picture when asked for (what tests of the camera picture see, since these machines have no
// camera). Tests replace the lists to play a phone with one, two or no cameras, or a V4L2 device that fails.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/device/camera_source.h"
#include "engine/device/synthetic_camera_source.h"

namespace engine {

/// A V4L2 device node and the name it reports.
struct V4l2DeviceDef {
    std::string name;
    std::string path;
};

class CameraSystem {
public:
    /// The capture devices under /dev (video0, video1...), in number order, named by the card they report.
    static std::vector<V4l2DeviceDef> ProbeV4l2Devices();

    /// The process-wide device list the client reads. Created on first use from BA_CAMERA: "synthetic" reports
    /// only the synthetic pair (its test picture, for tests and diagnostics), "none" no camera at all; anything
    /// else (or unset) the V4L2 devices, none when the machine has none.
    static CameraSystem& Instance();
    /// A phone-like pair: the back camera first, the front camera last.
    static std::vector<SyntheticCameraDef> DefaultSyntheticDevices();

    explicit CameraSystem(std::vector<SyntheticCameraDef> devices = DefaultSyntheticDevices());

    /// Replaces the device list; sources opened earlier keep working.
    void SetSyntheticDevices(std::vector<SyntheticCameraDef> devices);
    /// Real devices to report instead of the synthetic ones (an empty list reports the synthetic ones again).
    void SetV4l2Devices(std::vector<V4l2DeviceDef> devices);
    /// The devices in the order the system reports them.
    std::vector<CameraDeviceInfo> Devices() const;
    /// A stopped source for the named device with the requested frame size (0 = the device's own); null, with a
    /// logged warning, when no device has that name. The caller owns the source.
    std::unique_ptr<CameraSource> Open(const std::string& deviceName, int requestedWidth = 0,
                                       int requestedHeight = 0) const;

private:
    std::vector<SyntheticCameraDef> _synthetic;
    std::vector<V4l2DeviceDef> _v4l2;
};

} // namespace engine
