// Autodestructable: removes its object once it has been seen and then left the view of every camera (clouds
// that have drifted off the left edge of the sky).
#pragma once
#include "engine/render/visibility.h"
#include "engine/scene/component.h"

namespace Penalty {

class Autodestructable : public engine::Component, public engine::VisibilityListener {
public:
    /// Deactivate the object instead of destroying it, so that the cloud layer can use it again; it then counts as
    /// unseen until a camera sees it anew.
    bool recycle = false;

    void OnBecameVisible() override { _seen = true; }
    void OnBecameInvisible() override;

protected:
    void OnDisable() override { _seen = false; }

private:
    bool _seen = false;
};

} // namespace Penalty
