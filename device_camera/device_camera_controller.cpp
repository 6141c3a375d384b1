/*
 * Runs the device camera whose picture fills a raw image. Start makes a texture for the front and
 * the back camera and passes one to SetActiveCamera, which stops the old one, ties the new one to
 * the image and plays it. Update then advances the active texture and copies its rotation, ratio
 * and mirroring to the UI, while a render pass added in OnEnable uploads the picture. With no
 * active texture Update and the pass do nothing.
 */
#include "device_camera/device_camera_controller.h"

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/device/camera_system.h"
#include "engine/render/render_service.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

void DeviceCameraController::OnEnable() {
    // The picture is copied into its texture only when a frame is drawn: headless frames draw nothing.
    const engine::Handle<DeviceCameraController> self = HandleAs<DeviceCameraController>();
    // The pass holds a handle, not `this`, so a controller destroyed in the meantime gives null
    // instead of a dangling pointer.
    _uploadPass = engine::RenderService::Of(GetWorld()).AddPass(-2000, [self](engine::DrawList&) {
        if (DeviceCameraController* c = self.Get(); c && c->activeCameraTexture)
            c->activeCameraTexture->Upload();
    });
}

void DeviceCameraController::OnDisable() {
    if (auto* rs = GetWorld().FindService<engine::RenderService>())
        rs->RemovePass(_uploadPass);
    _uploadPass = 0;
}

void DeviceCameraController::OnDestroy() {
    if (activeCameraTexture)
        activeCameraTexture->Stop();
}

void DeviceCameraController::Start() {
    const std::vector<engine::CameraDeviceInfo> devices = engine::CameraSystem::Instance().Devices();
    if (devices.empty()) {
        engine::Log::Info("No devices cameras found");
        return;
    }
    // The last device counts as the front camera and the first as the back one; with a single
    // device both are the same.
    frontCameraDevice = devices.back();
    backCameraDevice = devices.front();
    frontCameraTexture = std::make_shared<engine::WebCamTexture>(frontCameraDevice.name);
    backCameraTexture = std::make_shared<engine::WebCamTexture>(backCameraDevice.name, 1920, 1080);
    frontCameraTexture->filterMode = engine::TextureFilter::Trilinear;
    backCameraTexture->filterMode = engine::TextureFilter::Trilinear;
    SetActiveCamera(myCamera == "FRONT" ? frontCameraTexture : backCameraTexture);
}

void DeviceCameraController::SetActiveCamera(engine::WebCamTexturePtr cameraToUse) {
    if (activeCameraTexture)
        activeCameraTexture->Stop();
    activeCameraTexture = std::move(cameraToUse);
    activeCameraDevice = {};
    if (engine::Expected(!activeCameraTexture))
        return;
    for (const auto& d : engine::CameraSystem::Instance().Devices()) {
        if (d.name == activeCameraTexture->DeviceName()) {
            activeCameraDevice = d;
            break;
        }
    }
    if (engine::ui::RawImage* img = image.Get())
        img->texture = activeCameraTexture->GetTexture();
    activeCameraTexture->Play();
}

void DeviceCameraController::Update() {
    if (engine::Expected(!activeCameraTexture))
        return;
    activeCameraTexture->Update(GetWorld().GetTime().UnscaledDeltaTime());
    // Below a width of 100 the reported size and angle are not used yet, so the picture keeps its
    // former rotation, ratio and uv rect.
    if (activeCameraTexture->Width() < 100) {
        engine::Log::Info("Still waiting another frame for correct info...");
        return;
    }
    rotationVector.z = -static_cast<float>(activeCameraTexture->VideoRotationAngle());
    engine::ui::RawImage* img = image.Get();
    if (img)
        img->Node().SetLocalEulerAngles(rotationVector);
    if (engine::ui::AspectRatioFitter* f = imageFitter.Get())
        f->aspectRatio =
            static_cast<float>(activeCameraTexture->Width()) / static_cast<float>(activeCameraTexture->Height());
    // The fixed rect starts at v = 1 with height -1, so it reads the picture from v = 1 down to 0
    // and flips it.
    if (img)
        img->uvRect = activeCameraTexture->VideoVerticallyMirrored() ? fixedRect : defaultRect;
}
