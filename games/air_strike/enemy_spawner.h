// EnemySpawner: fills the ground when a game starts: vehicles at points met on the way, then the three bases
// and more vehicles at points around the destination. No two objects share a point.
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/template.h"

namespace Exterminator {

class EnemySpawner : public engine::SceneSingleton<EnemySpawner> {
public:
    static constexpr int VEHICLES_FLIGHT_MIN = 4;
    static constexpr int VEHICLES_FLIGHT_MAX = 7;
    static constexpr int VEHICLES_DESTINATION_MIN = 3;
    static constexpr int VEHICLES_DESTINATION_MAX = 6;
    static constexpr int BASE_COUNT = 3;
    static constexpr float VEHICLE_Z = -1.1f;

    static inline int vehicleCountFlight = 0;
    static inline int vehicleCountDestination = 0;
    static inline std::vector<engine::TemplatePtr> templates;
    static inline std::vector<glm::vec3> flightPoints;
    static inline std::vector<glm::vec3> destinationPoints;
    /// The id the next base takes while it is being created.
    static inline int nextBaseId = 0;

    // Editor values.
    engine::Handle<engine::SceneObject> vehicleRoot;
    engine::Handle<engine::SceneObject> flightPointRoot;
    engine::Handle<engine::SceneObject> destinationPointRoot;
    engine::TemplatePtr bigBaseTemplate, smallBaseTemplate;
    engine::TemplatePtr truckTemplate, radarTemplate, jeepTemplate, gunTemplate, btrTemplate, tankTemplate;

    static EnemySpawner* GetInstance() { return Instance(); }
    void Spawn();

protected:
    void Awake() override;

private:
    /// A uniformly drawn point, taken out of the list; a fallback point (with a warning) when the list is empty.
    static glm::vec3 TakePoint(std::vector<glm::vec3>& points);
    engine::SceneObject* Create(const engine::TemplatePtr& tpl, glm::vec3 position);
};

} // namespace Exterminator
