// The camera picture behind a mini-game: a canvas drawn before the world with a full-screen raw image that the
// device camera controller fills, kept in proportion by an aspect-ratio fitter that envelopes the screen. Without
// a camera the night skyline drawn over the empty picture stands in for the room.
#pragma once
#include "engine/scene/scene.h"

class DeviceCameraController;

/// Adds "CameraBackground" (canvas, "CameraImage" raw image with its fitter, the controller) to the scene.
DeviceCameraController& BuildCameraBackground(engine::Scene& scene);
