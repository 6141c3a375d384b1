// The menu scene "Start": the root object with its templates. Every reload brings a fresh root object, which
// removes itself when one already survives from before.
#pragma once
#include "engine/scene/scene.h"

namespace Base {

inline constexpr const char* kStartSceneName = "Start";

void BuildStartScene(engine::Scene& scene);

} // namespace Base
