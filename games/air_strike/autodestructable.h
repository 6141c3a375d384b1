// Autodestructable: removes its object once it has been seen and then left the view of every camera (clouds
// that have drifted off the bottom of the screen).
#pragma once
#include "engine/render/visibility.h"
#include "engine/scene/component.h"

namespace Exterminator {

class Autodestructable : public engine::Component, public engine::VisibilityListener {
public:
    /// Some camera has seen the object since it was made, and still does.
    bool IsVisible() const { return _visible; }

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    bool _visible = false;
};

} // namespace Exterminator
