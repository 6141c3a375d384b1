// Clouds: the sky layer over the stands, drifting slowly left. A few clouds are placed at the start; then a new
// one enters from the right every 5 to 15 seconds. The borders are fixed world coordinates.
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/scene_singleton.h"
#include "engine/scene/template.h"

namespace Penalty {

class Clouds : public engine::SceneSingleton<Clouds> {
public:
    /// World units per second, to the left.
    float speed = 0.25f;
    float borderLeft = -10.f, borderRight = 10.f, borderTop = 7.f, borderBottom = 3.f;
    /// Where new clouds enter.
    float beyond = 15.f;
    glm::vec3 continuous{0.f};
    /// Cloud looks (editor value).
    std::vector<engine::TemplatePtr> templates;

    static Clouds* GetInstance() { return Instance(); }
    /// Seconds until the next cloud for a draw r in 500..1499.
    static float NextCloudDelay(int r) { return static_cast<float>(r) / 100.f; }
    /// Clouds of each look made at the start and used again as they leave the view.
    static constexpr int kCopiesPerLook = 4;

protected:
    void Start() override;
    void Update() override;

private:
    engine::TemplatePtr PickTemplate() const;
    void CreateCloud(const engine::TemplatePtr& tpl, float x, float y);
    void GenerateCloud();

    float _nextCloudIn = -1.f; // seconds until the next cloud; negative before Start
};

} // namespace Penalty
