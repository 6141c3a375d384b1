// Browser camera: the page plays the stream in a video element; a new frame is drawn into a canvas and read here.
#include "engine/device/browser_camera_source.h"

#include <emscripten.h>

#include "engine/core/guard.h"

namespace engine {
namespace {
// clang-format off
EM_JS(int, BrowserCameraAllowed, (), {
    return Module.baCamera && Module.baCamera.allowed ? 1 : 0;
});
EM_JS(void, BrowserCameraPlay, (int on), {
    if (Module.baCamera) Module.baCamera.play(!!on);
});
// The size of a frame newer than the last one read (0 when there is none); its pixels wait for the copy below.
EM_JS(int, BrowserCameraNewFrame, (int* size), {
    var frame = Module.baCamera ? Module.baCamera.grab() : null;
    if (!frame) return 0;
    HEAP32[size >> 2] = frame.width;
    HEAP32[(size >> 2) + 1] = frame.height;
    return 1;
});
EM_JS(void, BrowserCameraCopy, (uint8_t* out), {
    HEAPU8.set(Module.baCamera.frame.data, out);
});
// clang-format on
} // namespace

const std::string& BrowserCameraSource::Name() {
    static const std::string name = "Browser Camera";
    return name;
}

bool BrowserCameraSource::Allowed() {
    return BrowserCameraAllowed() != 0;
}

BrowserCameraSource::~BrowserCameraSource() {
    Stop();
}

void BrowserCameraSource::Play() {
    if (engine::Expected(_playing))
        return;
    _playing = true;
    BrowserCameraPlay(1);
}

void BrowserCameraSource::Stop() {
    if (engine::Expected(!_playing))
        return;
    _playing = false;
    BrowserCameraPlay(0); // the camera's light goes off with the picture
}

bool BrowserCameraSource::Update(float) {
    int size[2] = {0, 0};
    if (!_playing || !BrowserCameraNewFrame(size) || size[0] <= 0 || size[1] <= 0)
        return false;
    _width = size[0];
    _height = size[1];
    _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    BrowserCameraCopy(_pixels.data());
    ++_frames;
    return true;
}

} // namespace engine
