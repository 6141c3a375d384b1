// Device list and opening of camera sources.
#include "engine/device/camera_system.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

CameraSystem& CameraSystem::Instance() {
    static CameraSystem system = [] {
        const char* mode = std::getenv("BA_CAMERA");
        if (mode && std::string_view(mode) == "none")
            return CameraSystem(std::vector<SyntheticCameraDef>{});
        return CameraSystem();
    }();
    return system;
}

std::vector<SyntheticCameraDef> CameraSystem::DefaultSyntheticDevices() {
    SyntheticCameraDef back;
    back.name = "Synthetic Back Camera";
    back.nativeWidth = 1280;
    back.nativeHeight = 720;
    SyntheticCameraDef front;
    front.name = "Synthetic Front Camera";
    front.isFrontFacing = true;
    front.nativeWidth = 640;
    front.nativeHeight = 480;
    return {back, front};
}

CameraSystem::CameraSystem(std::vector<SyntheticCameraDef> devices) : _synthetic(std::move(devices)) {}

void CameraSystem::SetSyntheticDevices(std::vector<SyntheticCameraDef> devices) {
    _synthetic = std::move(devices);
}

std::vector<CameraDeviceInfo> CameraSystem::Devices() const {
    std::vector<CameraDeviceInfo> out;
    out.reserve(_synthetic.size());
    for (const auto& d : _synthetic)
        out.push_back({d.name, d.isFrontFacing});
    return out;
}

std::unique_ptr<CameraSource> CameraSystem::Open(const std::string& deviceName, int requestedWidth,
                                                 int requestedHeight) const {
    for (const auto& d : _synthetic) {
        if (d.name == deviceName)
            return std::make_unique<SyntheticCameraSource>(d, requestedWidth, requestedHeight);
    }
    Log::Warning("Camera device not found: \"" + deviceName + "\"");
    return nullptr;
}

} // namespace engine
