// DeviceCameraController: picks the front or the back camera and keeps its picture upright and in proportion in a
// full-screen raw image: the video's rotation, the width/height ratio and the vertical mirroring, every frame.
#pragma once
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/device/camera_source.h"
#include "engine/device/webcam_texture.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"

class DeviceCameraController : public engine::Component {
public:
    engine::Handle<engine::ui::RawImage> image;
    engine::Handle<engine::ui::AspectRatioFitter> imageFitter;
    /// "FRONT" selects the front camera; any other text the back one.
    std::string myCamera = "BACK";
    engine::CameraDeviceInfo frontCameraDevice, backCameraDevice, activeCameraDevice;
    engine::WebCamTexturePtr frontCameraTexture, backCameraTexture, activeCameraTexture;
    glm::vec3 rotationVector{0.f};
    const glm::vec4 defaultRect{0.f, 0.f, 1.f, 1.f};
    const glm::vec4 fixedRect{0.f, 1.f, 1.f, -1.f};

    void SetActiveCamera(engine::WebCamTexturePtr cameraToUse);

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int _uploadPass = 0;
};
