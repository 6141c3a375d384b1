/*
 * Fills the ground with bases and vehicles. Spawn draws the counts, copies the positions of the
 * marker objects into lists, empties the vehicle root and then places copies of randomly picked
 * templates, each on a point that TakePoint removes from its list. The markers are destroyed at
 * the end, so the points serve for one Spawn.
 */
#include "games/air_strike/enemy_spawner.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "games/air_strike/game.h"

namespace Exterminator {

void EnemySpawner::Awake() {
    ClaimInstance();
}

glm::vec3 EnemySpawner::TakePoint(std::vector<glm::vec3>& points) {
    if (points.empty()) {
        engine::Log::Warning("EnemySpawner: out of spawn points");
        return glm::vec3(0.f);
    }
    Game::Randomize();
    // The upper bound is exclusive, so i is a valid index: 0 to 8 for nine points. Erasing the
    // point afterwards keeps two objects off one spot.
    const int i = engine::Random::Range(0, static_cast<int>(points.size()));
    const glm::vec3 p = points[static_cast<size_t>(i)];
    points.erase(points.begin() + i);
    return p;
}

engine::SceneObject* EnemySpawner::Create(const engine::TemplatePtr& tpl, glm::vec3 position) {
    // Without a template the spot stays empty, though its point is already used up.
    if (!tpl)
        return nullptr;
    engine::SceneObject& copy = engine::Instantiate(tpl, vehicleRoot.Get());
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    return &copy;
}

void EnemySpawner::Spawn() {
    Game::Randomize();
    // The MAX constants are exclusive bounds: the highest count drawn is one less.
    vehicleCountFlight = engine::Random::Range(VEHICLES_FLIGHT_MIN, VEHICLES_FLIGHT_MAX);
    vehicleCountDestination = engine::Random::Range(VEHICLES_DESTINATION_MIN, VEHICLES_DESTINATION_MAX);

    templates = {truckTemplate, radarTemplate, jeepTemplate, gunTemplate, btrTemplate, tankTemplate};
    std::erase_if(templates, [](const engine::TemplatePtr& t) { return !t; });
    flightPoints.clear();
    destinationPoints.clear();
    if (engine::SceneObject* root = flightPointRoot.Get()) {
        for (int i = 0; i < root->ChildCount(); ++i)
            flightPoints.push_back(root->GetChild(i).GetTransform().Position());
    }
    if (engine::SceneObject* root = destinationPointRoot.Get()) {
        for (int i = 0; i < root->ChildCount(); ++i)
            destinationPoints.push_back(root->GetChild(i).GetTransform().Position());
    }

    if (engine::SceneObject* root = vehicleRoot.Get()) {
        // Old copies go before new ones are added under the same root. Counting down keeps the
        // remaining indices valid if a child leaves the list at once.
        for (int i = root->ChildCount(); i-- > 0;)
            engine::Destroy(root->GetChild(i));
    }

    auto pickTemplate = [] {
        Game::Randomize();
        if (templates.empty())
            return engine::TemplatePtr();
        return templates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))];
    };

    for (int i = 0; i < vehicleCountFlight; ++i) {
        const engine::TemplatePtr tpl = pickTemplate();
        const glm::vec3 p = TakePoint(flightPoints);
        // Only x and y come from the point here; copies at the destination keep the point's own z.
        Create(tpl, {p.x, p.y, VEHICLE_Z});
    }
    for (int id = 0; id < BASE_COUNT; ++id) {
        // Set before Create, because EnemyBase::Awake copies it as the base's id. Bases draw their
        // points ahead of the vehicles below, so they are served first if points run short.
        nextBaseId = id;
        const engine::TemplatePtr tpl = Game::PickOneFromTwo(bigBaseTemplate, smallBaseTemplate);
        Create(tpl, TakePoint(destinationPoints));
    }
    for (int i = 0; i < vehicleCountDestination; ++i) {
        const engine::TemplatePtr tpl = pickTemplate();
        Create(tpl, TakePoint(destinationPoints));
    }

    if (engine::SceneObject* root = flightPointRoot.Get())
        engine::Destroy(*root);
    if (engine::SceneObject* root = destinationPointRoot.Get())
        engine::Destroy(*root);
}

} // namespace Exterminator
