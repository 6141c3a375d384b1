/*
 * Deactivates the first direct child with the expected name at start; deeper objects and later
 * namesakes stay untouched.
 */
#include "device_camera/ar_camera_disabler.h"

#include "engine/scene/scene_object.h"

void ArCameraDisabler::Start() {
    engine::SceneObject& o = GetSceneObject();
    for (int i = 0; i < o.ChildCount(); ++i) {
        if (o.GetChild(i).Name() == "ARCamera") {
            o.GetChild(i).SetActive(false);
            return;
        }
    }
}
