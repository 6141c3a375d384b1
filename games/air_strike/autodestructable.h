// Autodestructable: removes its object once it has been seen and then left the view of every camera (clouds
// that have drifted off the bottom of the screen).
#pragma once
#include "engine/scene/component.h"

namespace Exterminator {

class Autodestructable : public engine::Component {
public:
    /// Some renderer of the object is inside the viewport of some enabled camera.
    bool IsVisible() const;

protected:
    void Update() override;

private:
    bool _wasVisible = false;
};

} // namespace Exterminator
