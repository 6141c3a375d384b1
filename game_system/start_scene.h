// The menu scene "Start": the root object with its templates. Every reload brings a fresh root object, which
// removes itself when one already survives from before.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace Base {

inline constexpr const char* kStartSceneName = "Start";

/// The menu scene offering the games whose data assets `gameAssets` names and can be read, in that order: the
/// executable hands it its registered games'.
engine::SceneBuilder StartSceneBuilder(std::vector<std::string> gameAssets);
/// The menu scene with the catalogue's shipped games, for the tests below the games.
void BuildStartScene(engine::Scene& scene);

} // namespace Base
