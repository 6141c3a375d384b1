// The list of camera devices and the way to open one. These machines have no camera (and no V4L2 device can be
// made), so the devices are synthetic; tests replace the list to play a phone with one, two or no cameras.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/device/camera_source.h"
#include "engine/device/synthetic_camera_source.h"

namespace engine {

class CameraSystem {
public:
    /// The process-wide device list the client reads. Created on first use from BA_CAMERA: "none" reports no
    /// camera at all; anything else (or unset) the default synthetic pair.
    static CameraSystem& Instance();
    /// A phone-like pair: the back camera first, the front camera last.
    static std::vector<SyntheticCameraDef> DefaultSyntheticDevices();

    explicit CameraSystem(std::vector<SyntheticCameraDef> devices = DefaultSyntheticDevices());

    /// Replaces the device list; sources opened earlier keep working.
    void SetSyntheticDevices(std::vector<SyntheticCameraDef> devices);
    /// The devices in the order the system reports them.
    std::vector<CameraDeviceInfo> Devices() const;
    /// A stopped source for the named device with the requested frame size (0 = the device's own); null, with a
    /// logged warning, when no device has that name. The caller owns the source.
    std::unique_ptr<CameraSource> Open(const std::string& deviceName, int requestedWidth = 0,
                                       int requestedHeight = 0) const;

private:
    std::vector<SyntheticCameraDef> _synthetic;
};

} // namespace engine
