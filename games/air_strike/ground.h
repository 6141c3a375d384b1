// Ground: the scrolling ground under the fighter. Once the game starts it moves 45 units down at constant speed
// (about twenty seconds), stops under the fighter and announces the arrival once.
#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/scene_singleton.h"

namespace Exterminator {

class Ground : public engine::SceneSingleton<Ground> {
public:
    static constexpr float DISTANCE = 45.f;
    /// Progress per second.
    static constexpr float SPEED = 0.05f;

    glm::vec3 start{0.f};
    glm::vec3 destination{0.f};
    float progress = 0.f;
    bool isReached = false;
    bool isActive = false;

    static Ground* GetInstance() { return Instance(); }
    /// Back to the start, idle.
    void Reset();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

} // namespace Exterminator
