// WebCamTexture: a live camera picture as a texture. It owns the device's source, advances it every frame and
// copies the latest frame into its texture only when asked (Upload), since copying a full-HD frame is costly.
#pragma once
#include <memory>
#include <string>

#include "engine/device/camera_source.h"
#include "engine/render/texture.h"

namespace engine {

class WebCamTexture {
public:
    /// Opens the named device through CameraSystem::Instance() (0 = the device's own size). A device that is not
    /// there leaves the texture without a source: it never plays and reports the placeholder size.
    explicit WebCamTexture(std::string deviceName, int requestedWidth = 0, int requestedHeight = 0);
    /// Takes a source made elsewhere (tests).
    WebCamTexture(std::string deviceName, std::unique_ptr<CameraSource> source);

    const std::string& DeviceName() const { return _deviceName; }
    void Play();
    void Stop();
    bool IsPlaying() const;
    int Width() const;
    int Height() const;
    int VideoRotationAngle() const;
    bool VideoVerticallyMirrored() const;
    TextureFilter filterMode = TextureFilter::Bilinear;

    /// Advances the source by dt seconds of unscaled time.
    void Update(float dt);
    /// Copies the latest frame into the texture if it has not been copied yet.
    void Upload();
    const TexturePtr& GetTexture() const { return _texture; }

private:
    std::string _deviceName;
    std::unique_ptr<CameraSource> _source;
    TexturePtr _texture = std::make_shared<Texture>(1, 1);
    uint64_t _uploaded = 0;
};

using WebCamTexturePtr = std::shared_ptr<WebCamTexture>;

} // namespace engine
