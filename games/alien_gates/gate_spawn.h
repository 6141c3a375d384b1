// GateSpawn: keeps up to three gates open in the sky within 60 degrees of the view's starting direction, a new one
// 3 to 6 s after the last one opened or closed, each at least 600 units from the others.
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace quasoid {

class GateSpawn : public engine::Component {
public:
    static constexpr int kMaxOpen = 3;
    static constexpr float kMinSpacing = 600.f;

    bool GameStarted = false;
    float gateTimer = 0.f;
    glm::vec3 initialCamView{0.f};
    int gatesCount = 0;
    bool isInitCamView = false;

    /// Open gates among this object and its descendants.
    int OpenGates() const;
    /// A place for a new gate, or (0, 0, 0) when 20 tries found none far enough from the open gates.
    glm::vec3 GetGatePos() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void InitCamViewForvard();
    bool CreateGate();

    mutable std::vector<glm::vec3> _openAt; // kept: a gate opens in the middle of play
};

} // namespace quasoid
