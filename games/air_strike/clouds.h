// Clouds: the cloud layer drifting down the screen: fast while the fighter approaches, slow over the target.
// A few clouds are placed on screen at the start; then a new one appears above the top edge every 1 to 3
// seconds of travel at the current speed.
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/scene_singleton.h"
#include "engine/scene/template.h"

namespace Exterminator {

class Clouds : public engine::SceneSingleton<Clouds> {
public:
    static constexpr float HIGH_SPEED = 2.f;
    static constexpr float LOW_SPEED = 0.25f;
    /// Clouds of each look made at the start and used again as they leave the view.
    static constexpr int kCopiesPerLook = 8;

    /// World units per second.
    float speed = LOW_SPEED;
    std::vector<engine::TemplatePtr> templates;
    static inline float z = 0.f;
    glm::vec3 continuous{0.f};
    float borderLeft = 0.f, borderRight = 0.f, borderTop = 0.f, borderBottom = 0.f, beyondTop = 0.f;

    static Clouds* GetInstance() { return Instance(); }
    /// Seconds until the next cloud for a draw r in 100..299 at a speed.
    static float NextCloudDelay(int r, float speed);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::TemplatePtr PickTemplate() const;
    void CreateCloud(const engine::TemplatePtr& tpl, glm::vec3 position);
    void GenerateCloud();

    float _nextCloudIn = -1.f; // seconds until the next cloud; negative before Start
};

} // namespace Exterminator
