// The client's scenes by name. The executable registers them all at start and loads kFirstScene (or the scene
// named by --scene).
#pragma once
#include "engine/scene/scene_manager.h"

namespace app {

/// The first scene: it holds the loading panel, which loads "Start".
inline constexpr const char* kFirstScene = "Loading";

/// Registers every scene of the client.
void RegisterScenes(engine::SceneManager& scenes);

} // namespace app
