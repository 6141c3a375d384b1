// Autodestructable: removes its object once it has been seen and then left the view of every camera (clouds
// that have drifted off the left edge of the sky).
#pragma once
#include "engine/render/visibility.h"
#include "engine/scene/component.h"

namespace Penalty {

class Autodestructable : public engine::Component, public engine::VisibilityListener {
public:
    void OnBecameVisible() override { _seen = true; }
    void OnBecameInvisible() override;

private:
    bool _seen = false;
};

} // namespace Penalty
