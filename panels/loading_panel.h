// LoadingPanel: sits in the first scene and loads the menu scene ("Start" unless SceneName says otherwise),
// showing the load's progress in a fillable image and letting the scene activate once it is ready.
#pragma once
#include <string>

#include "base/base_behaviour.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"

namespace Base {

class LoadingPanel : public BaseBehaviour {
public:
    /// The scene to load; empty (nothing in the client sets it) means "Start".
    static inline std::string SceneName;
    /// Fill fraction shows the load progress.
    engine::Handle<engine::ui::Image> ProgressImage;

    /// Waits a frame, starts the load with its activation held back, then every frame mirrors the progress
    /// into ProgressImage and allows activation once the progress reaches 0.9.
    engine::Routine LoadLevel(std::string sceneName);

    /// The first scene of the client: a full-screen loading view holding this panel.
    static void BuildScene(engine::Scene& scene);

protected:
    void Start() override;
};

} // namespace Base
