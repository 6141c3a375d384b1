// StartClient: what every run of the client does once its Application exists (the executable's and the scene
// benchmark's alike): settings written once a frame, the sound device, the gyroscope's source, the scenes and the
// first scene's load.
#pragma once
#include <string>

#include "engine/app/application.h"

namespace app {

/// The frame time a window spends on start-up frames without presenting them; a load that takes longer shows its
/// loading screen.
inline constexpr float kUnshownStartSeconds = 0.5f;

/// Starts the client on `firstScene`; false (and nothing loaded) when no such scene is registered. In a window the
/// frames that lead from the loading scene to the menu are not presented, so the first frame shown is the first
/// screen, and the sound device starts opening after that frame, off the main thread (it takes a while when no
/// sound card answers); the frames never wait for it.
bool StartClient(engine::Application& application, const std::string& firstScene);

} // namespace app
