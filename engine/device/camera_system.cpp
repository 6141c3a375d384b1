// Device list and opening of camera sources.
#include "engine/device/camera_system.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/core/log.h"

// A page has no V4L2 devices; its cameras are the synthetic ones.
#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "engine/device/v4l2_camera_source.h"
#define BA_V4L2 1
#else
#include "engine/device/browser_camera_source.h"
#endif

namespace engine {

// Builds the list of cameras the program can offer and opens one of them by name. The first call
// to Instance reads BA_CAMERA and decides whether the list holds the synthetic pair, the probed
// V4L2 nodes or nothing; later calls return that same object. Devices and Open both work from the
// two stored lists, with real devices ahead of synthetic ones. In a browser build the probe finds
// nothing, and the page's camera stands in while the synthetic list is empty.
CameraSystem& CameraSystem::Instance() {
    static CameraSystem system = [] {
        // The synthetic pair paints a test picture: it is there when asked for (tests, diagnostics), never in
        // place of a camera a machine does not have.
        const char* mode = std::getenv("BA_CAMERA");
        if (mode && std::string_view(mode) == "synthetic")
            return CameraSystem();
        // The empty list must be passed explicitly, because the constructor's default argument
        // would put the synthetic pair back.
        CameraSystem found(std::vector<SyntheticCameraDef>{});
        if (!mode || std::string_view(mode) != "none")
            found.SetV4l2Devices(ProbeV4l2Devices());
        return found;
    }();
    return system;
}

std::vector<V4l2DeviceDef> CameraSystem::ProbeV4l2Devices() {
    std::vector<V4l2DeviceDef> out;
#ifdef BA_V4L2
    std::vector<std::pair<int, std::string>> nodes;
    std::error_code ec;
    // With the error code, a /dev that can't be opened gives an end iterator, so the loop is
    // skipped and the list stays empty.
    for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
        const std::string name = entry.path().filename().string();
        // A bare "video" has to go here: all_of accepts an empty string, and stoi would then throw
        // on it.
        if (name.rfind("video", 0) != 0 || name.size() == 5)
            continue;
        const std::string digits = name.substr(5);
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        nodes.emplace_back(std::stoi(digits), entry.path().string());
    }
    // Sorting on the parsed number puts video2 before video10, which sorting by path would
    // reverse.
    std::sort(nodes.begin(), nodes.end());
    for (const auto& [number, path] : nodes) {
        // Only nodes that capture: a camera often has a second node for its metadata.
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0)
            continue;
        v4l2_capability cap{};
        // device_caps describes this one node, while the capabilities field covers the whole
        // physical device and would let metadata nodes through.
        const bool capture = ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0 && (cap.device_caps & V4L2_CAP_VIDEO_CAPTURE) != 0;
        ::close(fd);
        if (capture)
            out.push_back({reinterpret_cast<const char*>(cap.card), path});
    }
#endif
    return out;
}

void CameraSystem::SetV4l2Devices(std::vector<V4l2DeviceDef> devices) {
    _v4l2 = std::move(devices);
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
#ifdef __EMSCRIPTEN__
    // The browser's camera is listed once the player has allowed it; before that the game keeps its fallback.
    if (_synthetic.empty() && BrowserCameraSource::Allowed())
        return {{BrowserCameraSource::Name(), false}};
#endif
    // One real device is enough to hide the whole synthetic list. Real ones are reported as not
    // front facing.
    if (!_v4l2.empty()) {
        for (const auto& d : _v4l2)
            out.push_back({d.name, false});
        return out;
    }
    out.reserve(_synthetic.size());
    for (const auto& d : _synthetic)
        out.push_back({d.name, d.isFrontFacing});
    return out;
}

std::unique_ptr<CameraSource> CameraSystem::Open(const std::string& deviceName, int requestedWidth,
                                                 int requestedHeight) const {
#ifdef BA_V4L2
    // When two devices share a name, the first in the list is opened.
    for (const auto& d : _v4l2) {
        if (d.name == deviceName)
            return std::make_unique<V4l2CameraSource>(d.name, d.path, requestedWidth, requestedHeight);
    }
#else
    if (deviceName == BrowserCameraSource::Name() && _synthetic.empty())
        return std::make_unique<BrowserCameraSource>();
#endif
    // Synthetic cameras can still be opened by name while real devices keep them out of Devices.
    for (const auto& d : _synthetic) {
        if (d.name == deviceName)
            return std::make_unique<SyntheticCameraSource>(d, requestedWidth, requestedHeight);
    }
    Log::Warning("Camera device not found: \"" + deviceName + "\"");
    return nullptr;
}

} // namespace engine
