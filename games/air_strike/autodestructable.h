// Autodestructable: removes its object once it has been seen and then left the view of every camera (clouds
// that have drifted off the bottom of the screen).
#pragma once
#include "engine/render/visibility.h"
#include "engine/scene/component.h"

namespace Exterminator {

class Autodestructable : public engine::Component, public engine::VisibilityListener {
public:
    /// Deactivate the object instead of destroying it, so that its owner can use it again (the cloud layer's
    /// pool); it then counts as unseen until a camera sees it anew.
    bool recycle = false;

    /// Some camera has seen the object since it was made (or last reused), and still does.
    bool IsVisible() const { return _visible; }

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    void OnDisable() override { _visible = false; }

private:
    bool _visible = false;
};

} // namespace Exterminator
