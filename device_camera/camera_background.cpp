/*
 * Assembles the camera background as one root object with a canvas and a child holding the raw
 * image, and hands back the controller that drives them. The night skyline and the controller both
 * get handles to the same image, so one picture is shared between them.
 */
#include "device_camera/camera_background.h"

#include "device_camera/ar_camera_disabler.h"
#include "device_camera/device_camera_controller.h"
#include "device_camera/night_skyline.h"
#include "device_camera/web_cam_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

DeviceCameraController& BuildCameraBackground(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("CameraBackground");
    root.AddComponent<engine::ui::RectTransform>();
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.drawBehindWorld = true;
    canvas.scaleMode = engine::ui::ScaleMode::ConstantPixelSize;
    engine::SceneObject& imageObject = engine::ui::CreateUIObject(root, "CameraImage");
    auto& image = imageObject.AddComponent<engine::ui::RawImage>();
    // As a raycast target the screen-filling picture could catch presses aimed at the game.
    image.raycastTarget = false;
    auto& fitter = imageObject.AddComponent<engine::ui::AspectRatioFitter>();
    fitter.mode = engine::ui::AspectMode::EnvelopeParent;
    // A starting ratio; the controller's Update overwrites it with the camera's width over height.
    fitter.aspectRatio = 16.f / 9.f;
    imageObject.AddComponent<WebCamRenderer>();
    root.AddComponent<ArCameraDisabler>();
    // Without a camera the picture stays empty: the night city is what lies behind it.
    root.AddComponent<NightSkyline>().picture = image.HandleAs<engine::ui::RawImage>();
    auto& controller = root.AddComponent<DeviceCameraController>();
    controller.image = image.HandleAs<engine::ui::RawImage>();
    controller.imageFitter = fitter.HandleAs<engine::ui::AspectRatioFitter>();
    return controller;
}
