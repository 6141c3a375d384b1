// The client's scenes by name. The executable registers them all at start and loads kFirstScene (or the scene
// named by --scene).
#pragma once
#include <string>
#include <vector>

#include "engine/scene/scene_manager.h"

namespace app {

/// The first scene: it holds the loading panel, which loads "Start".
inline constexpr const char* kFirstScene = "Loading";

/// Registers every scene of the client.
void RegisterScenes(engine::SceneManager& scenes);
/// The names RegisterScenes registers, in its order (what --scene takes).
std::vector<std::string> SceneNames();
/// The data assets of the registered games (RegisteredGames), in menu order: the games the menu offers.
std::vector<std::string> GameAssets();

} // namespace app
