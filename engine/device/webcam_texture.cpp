/*
 * Feeds a camera source's frames into a texture. Update lets the source advance, and Upload then
 * copies its latest frame if that one is not in the texture yet, so Update comes first in each
 * step. Without a source the calls do nothing and the getters return placeholder values.
 */
#include "engine/device/webcam_texture.h"

#include "engine/core/guard.h"
#include "engine/device/camera_system.h"

namespace engine {

WebCamTexture::WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight)
    : _deviceName(std::move(deviceName)),
      _source(CameraSystem::Instance().Open(_deviceName, requestedWidth, requestedHeight)) {}

WebCamTexture::WebCamTexture(std::string deviceName, std::unique_ptr<CameraSource> source)
    : _deviceName(std::move(deviceName)), _source(std::move(source)) {}

void WebCamTexture::Play() {
    if (_source)
        _source->Play();
}

void WebCamTexture::Stop() {
    if (_source)
        _source->Stop();
}

bool WebCamTexture::IsPlaying() const {
    return _source && _source->IsPlaying();
}

int WebCamTexture::Width() const {
    return _source ? _source->Width() : CameraSource::kPlaceholderSize;
}

int WebCamTexture::Height() const {
    return _source ? _source->Height() : CameraSource::kPlaceholderSize;
}

int WebCamTexture::VideoRotationAngle() const {
    return _source ? _source->VideoRotationAngle() : 0;
}

bool WebCamTexture::VideoVerticallyMirrored() const {
    return _source && _source->VideoVerticallyMirrored();
}

void WebCamTexture::Update(float dt) {
    if (_source)
        _source->Update(dt);
}

void WebCamTexture::Upload() {
    if (engine::Expected(!_source || _source->FrameIndex() == 0 || _source->FrameIndex() == _uploaded))
        return;
    // The texture still holds the frame uploaded last, unless it had to change size.
    uint64_t held = _uploaded;
    // If frame 5 was uploaded last and the source is at 8, held stays 5 while _uploaded becomes 8.
    _uploaded = _source->FrameIndex();
    const int w = _source->Width(), h = _source->Height();
    if (_texture->Width() != w || _texture->Height() != h) {
        _texture->Resize(w, h);
        // Frame numbers count from 1, so 0 says the resized pixels hold no earlier frame to build
        // on.
        held = 0;
    }
    _source->WritePixelsOver(_texture->MutablePixels(), held);
    _texture->MarkChanged();
}

} // namespace engine
