// ResHub: the tomb game's table of templates, loaded by resource path when the object is created. The level is
// built from these at game start.
#pragma once
#include <cstdint>
#include <map>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/scene/scene_singleton.h"
#include "engine/scene/template.h"

namespace Sapper {

class ResHub : public engine::SceneSingleton<ResHub> {
public:
    enum class ResType : int32_t {
        BACKGROUND = 0,
        FLOOR = 1,
        WALL = 2,
        TRAP = 3,
        TOMB_L = 4,
        TOMB_R = 5,
        CHARACTER = 6,
        DOOR = 7,
        COIN = 8,
        FX_LIGHT = 9,
        FX_DUST = 10,
        FX_FIRE = 11,
        FX_CHAR_FIRE = 12,
    };
    static constexpr int kResTypeCount = 13;
    /// The resource path of each template ("Game/prefabs/back").
    static const char* PathOf(ResType id);

    /// Null until loaded, and for a template that failed to load.
    engine::TemplatePtr Get(ResType id) const;
    /// The loaded hub (null when no tomb scene runs).
    static ResHub* GetInstance() { return Instance(); }
    /// A copy of the template `id` under `parent` at `localPosition`, without rotation. A template that is missing
    /// is a packaging fault: throws std::logic_error, which stops the level's construction.
    static engine::SceneObject& Create(ResType id, engine::SceneObject& parent, glm::vec3 localPosition);

protected:
    void Awake() override;

private:
    /// Fills the hub once; a second call does nothing.
    void LoadResourses();

    std::optional<std::map<ResType, engine::TemplatePtr>> hub;
};

} // namespace Sapper
