// ObjectHub: every gate, alien and effect of the alien-gate game, made in advance from the templates under
// "alien_ship/prefab/". Gates and aliens are taken while inactive; each effect's single copy is the template
// of short-lived copies that remove themselves after 5 s.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/object_pool.h"
#include "engine/scene/scene_singleton.h"

namespace quasoid {

class ObjectHub : public engine::SceneSingleton<ObjectHub> {
public:
    enum class ObjectType : int32_t {
        GATE = 0,
        ALIEN = 1,
        FX_ALIEN_CREATE = 2,
        FX_GATE_CREATE = 3,
        FX_ALIEN_DESTROY = 4,
        FX_ALIEN_TELEPORT = 5,
        FX_ALIEN_HIT = 6,
        FX_GATE_SHIELD = 7,
    };
    struct ResData {
        std::string path;
        int count;
        int spares = 0; // for an effect: short-lived copies made in advance, as many as a fight has alive at once
        ResData(std::string path, int count, int spares = 0) : path(std::move(path)), count(count), spares(spares) {}
    };
    static constexpr float kEffectLife = 5.f;

    std::map<ObjectType, engine::ObjectPool> resourses;

    static ObjectHub* GetInstance() { return Instance(); }
    /// The resource path and copy count of each type, in value order.
    static const std::map<ObjectType, ResData>& Resources();
    /// The first pooled object of that type not in use, or null.
    engine::SceneObject* Get(ObjectType type) const;
    /// A short-lived copy of an effect at a world position under `parent` (the hub when null), playing at once.
    /// Copies whose life is over are put away and used again; the spares of each kind are made with the hub, so
    /// effects allocate only when a fight has more of a kind alive at once than that.
    void CreateFx(ObjectType type, glm::vec3 position, engine::SceneObject* parent = nullptr);

protected:
    void Awake() override;
    void Update() override;

private:
    struct LiveFx {
        engine::Handle<engine::SceneObject> object;
        float left; // seconds of life
    };
    void LoadResourses();
    void MakeSpares(ObjectType type, int count);
    std::map<ObjectType, std::vector<engine::Handle<engine::SceneObject>>> _fxCopies; // every copy made, by kind
    std::vector<LiveFx> _liveFx;
    engine::Handle<engine::SceneObject> _spareHolder; // inactive: spares wake at their first use, not here
};

} // namespace quasoid
