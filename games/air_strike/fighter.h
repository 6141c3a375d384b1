// Fighter: the player's plane. A press shows an aim marker; a release after at least half a second launches the
// next loaded rocket at the point where the press began. The last rocket starts the reload; at the end of the
// game the plane flies off the top of the view.
#pragma once
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/template.h"

namespace Exterminator {

class Aim;
class Rocket;

class Fighter : public engine::SceneSingleton<Fighter> {
public:
    static constexpr int ROCKETS_MAX = 6;
    static constexpr int AIM_Z = -5;
    static constexpr float LEAVE_TIME = 1.f;
    /// Degrees per frame (a fixed step, not scaled by frame time).
    static constexpr float PROPELLER_SPEED = 35.f;

    /// Told the number of loaded rockets after every change (the HUD counter).
    static inline std::function<void(int)> updateRocketCounter;

    /// Loaded rockets, in mount-point order.
    std::vector<engine::Handle<Rocket>> rockets;
    glm::vec3 startPosition{0.f};
    glm::vec3 outPosition{0.f};

    // Editor values.
    engine::Handle<engine::SceneObject> rocketHolders;
    engine::TemplatePtr rocketTemplate;
    engine::TemplatePtr aimTemplate;
    engine::Handle<engine::SceneObject> propeller;

    static Fighter* GetInstance() { return Instance(); }

    /// A rocket from the template on every child of rocketHolders, in order.
    void RechargeRockets();
    void EnableFire();
    /// Also takes away the marker of a press still held: its release would never be handled now.
    void DisableFire();
    void LeaveScene();
    void Reset();
    /// Launches the next loaded rocket at a world point; with none loaded only plays "NoRockets".
    void Fire(glm::vec3 rocketTarget);
    int RocketCount() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPress();
    void OnRelease(engine::Handle<Aim> marker);
    void ReportRockets();

    /// The marker of the press whose release is awaited; empty between presses.
    engine::Handle<Aim> _pendingMarker;
    engine::Handle<Aim> _marker;
    std::vector<engine::Handle<Rocket>> _flown; // launched rockets, loaded again by the next reload once spent // the
                                                // one marker, shown again for every press once it has been put away
};

} // namespace Exterminator
